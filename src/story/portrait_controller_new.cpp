// The simpler portrait controller: one new portrait object per character without a portrait
// image, shows without fades, hides by fading the portrait image.
#include "story/portrait_controller_new.h"

#include <fmt/format.h>

#include "customization/character_new.h"
#include "customization/layered_portrait.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/tween.h"
#include "engine/ui/image.h"
#include "flowchart/character.h"
#include "story/layered_portrait_controller.h"

namespace game {

// Creates, shows and hides one portrait object per character, with the character's state as the
// shared record. CreatePortraitObject stores the new image in state.portraitImage, and Show and
// Hide work through that image and write the resulting position, facing and display back. Show and
// Hide end every path in FinishCommand, so a request that cannot be carried out is still
// completed. Both dereference their options at once, so these must not be null.
void PortraitControllerNew::OnCloned(const engine::CloneMap& map) {
    flowchart::Stage::OnCloned(map);
    map.Remap(portraitPrefab);
    // The last created component belongs to the original's portrait, so the clone starts with none
    // instead of a remapped one.
    characterPortraitPrefabController.Reset();
}

void PortraitControllerNew::RunPortraitCommand(std::shared_ptr<flowchart::PortraitOptions> options,
                                               std::function<void()> onComplete) {
    using flowchart::DisplayType;
    // A change of expression is not this controller's: the request completes as it stands.
    if (options && options->display == DisplayType::ChangeExpression) {
        // The wait is cleared before the callback, because the callback may start the next command
        // straight away.
        waitTimer = 0;
        if (onComplete) onComplete();
        return;
    }
    flowchart::Stage::RunPortraitCommand(std::move(options), std::move(onComplete));
}

void PortraitControllerNew::CreatePortraitObject(flowchart::Character& character,
                                                 flowchart::PortraitOptions& options) {
    CreatePortraitObject(character, options.fadeDuration, character.profileSprite);
}

void PortraitControllerNew::CreatePortraitObject(flowchart::Character& character, float /*fadeDuration*/,
                                                 std::string portrait) {
    engine::log::Trace("Inside Portrait controller create protrait Object");
    engine::GameObject* prefab = portraitPrefab.Get();
    // Returning here leaves state.portraitImage unset, which Show checks before it touches the
    // stage or the character's state.
    if (!prefab) {
        engine::log::Error(fmt::format("{}: no portraitPrefab, {} cannot be shown; set the stage's portrait template",
                                       gameObject().name(), character.nameText));
        return;
    }
    engine::GameObject& object = GetEngine().Instantiate(*prefab, &PortraitParent());
    object.SetName(character.nameText);
    object.SetActive(true);
    portrait = character.profileSprite;
    auto* component = object.GetComponent<CharacterPortraitPrefabController>();
    auto* image = object.GetComponent<engine::Image>();
    characterPortraitPrefabController = component;
    if (!component || !image) {
        engine::log::Error(fmt::format("{}: the portrait template needs a CharacterPortraitPrefabController and an Image",
                                       gameObject().name()));
        return;
    }
    // Only a CharacterNew has layer sprites to hand over. The cast gives null for any other
    // character, so Init still runs, through the other branch.
    if (const auto* layered = dynamic_cast<const CharacterNew*>(&character)) {
        component->Init(layered->BackgroundImage(), layered->HairBackImage(), layered->HairFrontImage(),
                        layered->FaceImage(), layered->BodyImage(), layered->ClothImage());
    } else {
        component->Init("", "", "", "", "", "");
    }
    image->preserveAspect = true;
    image->sprite = portrait;
    // White leaves the sprite's own colours unchanged, and alpha 0 keeps the new image invisible
    // for now.
    image->color = {1, 1, 1, 0};
    // Set last, so a character is linked only to an object whose component and image were both
    // found and set up.
    character.state.portraitImage = image;
}

void PortraitControllerNew::Show(std::shared_ptr<flowchart::PortraitOptions> options) {
    flowchart::Character* character = options->character.Get();
    if (!character) return FinishCommand(options);
    CleanPortraitOptions(*options);
    if (!character->state.portraitImage) return FinishCommand(options);
    // Unless the request is a plain move, start and destination are made the same, so the move
    // covers no distance.
    if (options->shiftIntoPlace || !options->move) options->fromPosition = options->toPosition;
    SetupPortrait(*options);
    DoMoveTween(*options);
    AddCharacter(*character);
    flowchart::PortraitState& state = character->state;
    state.onScreen = true;
    state.display = flowchart::DisplayType::Show;
    state.portrait = options->portrait;
    state.facing = options->facing;
    // The state records where the move will end, not where the portrait is at this moment.
    state.position = options->toPosition;
    FinishCommand(options);
}

void PortraitControllerNew::Hide(std::shared_ptr<flowchart::PortraitOptions> options) {
    flowchart::Character* character = options->character.Get();
    if (!character) return FinishCommand(options);
    CleanPortraitOptions(*options);
    // None means the character has not been shown, so there is nothing to hide. A character
    // already hidden has Hide here and passes through again.
    if (character->state.display == flowchart::DisplayType::None) return FinishCommand(options);
    if (engine::Image* image = character->state.portraitImage.Get()) {
        SetupPortrait(*options);
        // The fade outlives this call and the image may be destroyed meanwhile, so the tween holds
        // a weak reference and checks it at each step.
        engine::Weak<engine::Image> target = image;
        // An older fade would keep writing the same alpha. Stopping it before DoMoveTween also
        // means the move started below is not stopped with it.
        engine::KillTweens(image->gameObject());
        // The fade starts from the current alpha: a portrait caught at 0.4 goes from 0.4 to 0
        // without jumping to full opacity first.
        engine::Value(image->gameObject(), image->color.a, 0, TweenTime(options->fadeDuration), fadeEaseType,
                      [target](float alpha) {
                          if (auto* img = target.Get()) img->color.a = alpha;
                      });
    }
    DoMoveTween(*options);
    // The character leaves the stage's list now, while its image may still be fading.
    RemoveCharacter(*character);
    flowchart::PortraitState& state = character->state;
    state.onScreen = false;
    state.portrait = options->portrait;
    state.facing = options->facing;
    state.position = options->toPosition;
    state.display = flowchart::DisplayType::Hide;
    FinishCommand(options);
}

}  // namespace game
