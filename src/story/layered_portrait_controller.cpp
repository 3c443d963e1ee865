// The layered portrait controller: requests, portrait objects by character name, fades, scales,
// cross-fades and moves of layered portraits, and the wait of requests that wait until finished.
#include "story/layered_portrait_controller.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "customization/character_new.h"
#include "customization/layered_portrait.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/preferences.h"
#include "engine/ui/image.h"
#include "flowchart/character.h"

namespace game {

// Turns portrait requests into changes on layered portrait objects. RunPortraitCommand screens a
// request, fills in its defaults and passes it to Show, Hide or MoveToFront, which start the
// tweens, record the result in the character's state and end in FinishCommand. FindPrefab ties a
// character to its scene object by name, through the list characterPrefabs_. The state is shared
// by successive requests: portraitImage must be set before Show can do anything, and position and
// onScreen steer later replacements and hides.
float TweenTime(float seconds) { return seconds > 0 ? seconds : std::numeric_limits<float>::min(); }

namespace {

// The layer sprites of a character; a story character without layers has none.
struct Layers {
    std::string background, hairBack, hairFront, face, body, cloth;
};
Layers LayersOf(const flowchart::Character& character) {
    const auto* layered = dynamic_cast<const CharacterNew*>(&character);
    if (!layered) return {};
    // The order must follow the fields of Layers: all six are strings, so a swapped pair would
    // compile and put a picture on the wrong layer.
    return {layered->BackgroundImage(), layered->HairBackImage(), layered->HairFrontImage(),
            layered->FaceImage(),       layered->BodyImage(),     layered->ClothImage()};
}

}  // namespace

// The base class wakes first; then the operation is registered by name, so it can be started
// without a direct call to this class.
void PortraitControllerNewNew::Awake() {
    flowchart::Stage::Awake();
    RegisterOperation("CharacterCustomisationDone", [this] { CharacterCustomisationDone(); });
}

// A clone remaps its template but forgets the portraits it was tracking, since those belong to the
// original stage. It then finds or makes its own at the first request, instead of moving the
// original's characters.
void PortraitControllerNewNew::OnCloned(const engine::CloneMap& map) {
    flowchart::Stage::OnCloned(map);
    map.Remap(portraitPrefab);
    characterPortraitPrefabController.Reset();
    chr.Reset();
    characterPrefabs_.clear();
}

// A request that is already layered is returned as the same object, so later changes are seen by
// whoever holds it. A plain one is copied, with this controller's values for the layered settings,
// and the caller's object stays unchanged. Calling this again on the result does nothing more.
std::shared_ptr<PortraitOptionsNew> PortraitControllerNewNew::Layered(
    std::shared_ptr<flowchart::PortraitOptions> options) const {
    if (auto layered = std::dynamic_pointer_cast<PortraitOptionsNew>(options)) return layered;
    auto copy = std::make_shared<PortraitOptionsNew>();
    static_cast<flowchart::PortraitOptions&>(*copy) = *options;
    copy->scaleDelta = scaleDelta;
    copy->faceChangeDelay = faceChangeDelay;
    copy->expressionChangeDelay = expressionChangeDelay;
    copy->faceMorphDuration = faceMorphDuration;
    return copy;
}

std::shared_ptr<PortraitOptionsNew> PortraitControllerNewNew::Simple(flowchart::Character& character,
                                                                     flowchart::DisplayType display) const {
    auto options = std::make_shared<PortraitOptionsNew>();
    options->character = &character;
    options->display = display;
    return options;
}

// Takes over the completion callback. A request that can't be carried out (no options, no
// character, a replacement without a replaced character, or hiding someone who is off screen)
// calls it immediately, so the story is not left waiting. Otherwise it is stored in the options
// for FinishCommand to use.
void PortraitControllerNewNew::RunPortraitCommand(std::shared_ptr<flowchart::PortraitOptions> plain,
                                                  std::function<void()> onComplete) {
    waitTimer = 0;
    if (!plain) {
        if (onComplete) onComplete();
        return;
    }
    auto options = Layered(std::move(plain));
    flowchart::Character* character = options->character.Get();
    using flowchart::DisplayType;
    const bool missingReplaced = options->display == DisplayType::Replace && !options->replacedCharacter;
    const bool hidingUnseen = options->display == DisplayType::Hide && character && !character->state.onScreen;
    if (!character || missingReplaced || hidingUnseen) {
        if (onComplete) onComplete();
        return;
    }
    CleanPortraitOptions(*options);
    options->onComplete = std::move(onComplete);
    switch (options->display) {
        case DisplayType::Show:
        case DisplayType::ChangeExpression: Show(options); break;
        case DisplayType::Hide: Hide(options); break;
        case DisplayType::Replace: {
            // The new character takes the replaced one's place; the replaced one leaves from there.
            flowchart::Character* replaced = options->replacedCharacter.Get();
            // Read before Show, which may change positions; the replaced character must leave from
            // where it stood when the request came in.
            engine::GameObject* place = replaced->state.position.Get();
            Show(options);
            if (replaced->state.onScreen) {
                // The hide gets options of its own without a completion callback, so only the new
                // character's Show reports the request as done.
                auto hide = Simple(*replaced, DisplayType::Hide);
                hide->toPosition = place;
                CleanPortraitOptions(*hide);
                Hide(hide);
            }
            break;
        }
        case DisplayType::MoveToFront: MoveToFront(options); break;
        case DisplayType::None: FinishCommand(options); break;
    }
}

// The four layered settings are overwritten only when the request asks for defaults; a request
// with its own values keeps them. Plain options have no such fields and get the base class's
// treatment alone.
void PortraitControllerNewNew::CleanPortraitOptions(flowchart::PortraitOptions& options) {
    if (auto* layered = dynamic_cast<PortraitOptionsNew*>(&options); layered && options.useDefaultSettings) {
        layered->scaleDelta = scaleDelta;
        layered->faceChangeDelay = faceChangeDelay;
        layered->expressionChangeDelay = expressionChangeDelay;
        layered->faceMorphDuration = faceMorphDuration;
    }
    flowchart::Stage::CleanPortraitOptions(options);
}

// Unpacks the options for the overload that does the work. Plain options have no layered fields,
// so the controller's scaleDelta and an empty background stand in.
void PortraitControllerNewNew::CreatePortraitObject(flowchart::Character& character,
                                                    flowchart::PortraitOptions& options) {
    const auto* layered = dynamic_cast<const PortraitOptionsNew*>(&options);
    CreatePortraitObject(character, options.fadeDuration, layered ? layered->scaleDelta : scaleDelta,
                         layered ? layered->backgroundSprite : std::string());
}

// A missing preferences store or a missing key counts as not done, which keeps FindPrefab's
// takeover of the customisation portrait open.
bool PortraitControllerNewNew::CharacterInitDone() const {
    const auto* prefs = GetEngine().Service<engine::Preferences>();
    return prefs && prefs->GetInt(kCharacterInitKey, 0) == 1;
}

void PortraitControllerNewNew::CharacterCustomisationDone() {
    auto* prefs = GetEngine().Service<engine::Preferences>();
    if (!prefs) {
        engine::log::Warning("CharacterCustomisationDone: no preferences store, the first customisation is not recorded");
        return;
    }
    prefs->SetInt(kCharacterInitKey, 1);
    prefs->Save();
}

// Returns the character's portrait object, active, making it if needed; null only when there is no
// template to make it from. The object's name is the key: it must stay equal to nameText, or the
// next call won't find it and will make another.
engine::GameObject* PortraitControllerNewNew::FindPrefab(flowchart::Character& character) {
    // Destroyed objects go first, because the search below reads the name through each entry
    // without a null test.
    std::erase_if(characterPrefabs_, [](const auto& entry) { return !entry; });
    engine::GameObject* object = nullptr;
    if (!characterPrefabs_.empty()) {
        for (const auto& entry : characterPrefabs_) {
            if (entry->name() == character.nameText) {
                object = entry.Get();
                break;
            }
        }
        // Until the first customisation is done the player stands in the customisation portrait:
        // an active portrait under the canvas that no character owns yet. It then belongs to
        // that character; another character's object is never taken, or two would share one.
        if (!object && !CharacterInitDone()) {
            for (auto* portrait : PortraitParent().GetComponentsInChildren<CharacterPortraitPrefabController>()) {
                if (IsCharacterPrefab(portrait->gameObject())) continue;
                object = &portrait->gameObject();
                // The new name and the list entry make the takeover last: the next search finds
                // this object by name, and IsCharacterPrefab keeps it from other characters.
                object->SetName(character.nameText);
                characterPrefabs_.emplace_back(object);
                break;
            }
        }
    }
    if (!object) {
        engine::GameObject* prefab = portraitPrefab.Get();
        if (!prefab) {
            engine::log::Error(fmt::format("{}: no portraitPrefab, {} cannot be shown; set the stage's portrait template",
                                           gameObject().name(), character.nameText));
            return nullptr;
        }
        object = &GetEngine().Instantiate(*prefab, &PortraitParent());
        object->SetName(character.nameText);
        characterPrefabs_.emplace_back(object);
    }
    // An object found by name may have been switched off since its last use.
    if (!object->ActiveSelf()) object->SetActive(true);
    return object;
}

// Compares addresses rather than names, so an object counts as owned whatever it is called at the
// moment.
bool PortraitControllerNewNew::IsCharacterPrefab(const engine::GameObject& object) const {
    return std::any_of(characterPrefabs_.begin(), characterPrefabs_.end(),
                       [&](const auto& entry) { return entry.Get() == &object; });
}

// Not a plain lookup: through FindPrefab it can create or activate the object. Null means no
// template, or an object without the portrait component.
CharacterPortraitPrefabController* PortraitControllerNewNew::PrefabOf(flowchart::Character& character) {
    engine::GameObject* object = FindPrefab(character);
    return object ? object->GetComponent<CharacterPortraitPrefabController>() : nullptr;
}

// Dresses the character's object in its layers and default face, then starts its fade to full
// opacity. On a missing template or component it returns before portraitImage is set, and Show
// completes a request without an image untouched.
void PortraitControllerNewNew::CreatePortraitObject(flowchart::Character& character, float fadeDuration,
                                                    float startScaleDelta, const std::string& backgroundSprite) {
    engine::log::Trace("Player customization -------");
    engine::GameObject* object = FindPrefab(character);
    if (!object) return;
    // Null for a story character that is not a CharacterNew; its layers are then empty strings.
    chr = dynamic_cast<CharacterNew*>(&character);
    auto* portrait = object->GetComponent<CharacterPortraitPrefabController>();
    characterPortraitPrefabController = portrait;
    auto* image = object->GetComponent<engine::Image>();
    if (!portrait || !image) {
        engine::log::Error(fmt::format("{}: the portrait template needs a CharacterPortraitPrefabController and an Image",
                                       gameObject().name()));
        return;
    }
    const Layers layers = LayersOf(character);
    portrait->Init(layers.background, layers.hairBack, layers.hairFront, layers.face, layers.body, layers.cloth);
    object->SetName(character.nameText);
    // No delay and the shortest positive duration: the default face should be there from the
    // start, not morph in.
    portrait->SetFace(character.profileSprite, 0, std::numeric_limits<float>::min());
    portrait->SetBackground(backgroundSprite, 0);

    if (object->Parent() != &PortraitParent()) object->SetParent(&PortraitParent());
    image->preserveAspect = true;
    image->sprite = character.profileSprite;
    // Transparent first, so that the fade to 1 below has something to rise from.
    image->color = {1, 1, 1, 0};
    portrait->ChangeAlpha(1, fadeDuration, fadeEaseType);
    // A new portrait starts smaller by the delta: 0.1 gives a scale of 0.9, from which Show lets
    // it grow to 1.
    portrait->InitScale(1 - startScaleDelta);
    character.state.portraitImage = image;
}

// Brings a character on, or changes the face of one already there. Without a character, portrait
// component or image it completes the request and leaves the state as it was.
void PortraitControllerNewNew::Show(std::shared_ptr<flowchart::PortraitOptions> plain) {
    auto options = Layered(std::move(plain));
    flowchart::Character* character = options->character.Get();
    if (!character) return FinishCommand(options);
    CleanPortraitOptions(*options);
    CharacterPortraitPrefabController* portrait = PrefabOf(*character);
    characterPortraitPrefabController = portrait;
    engine::Image* image = character->state.portraitImage.Get();
    if (!portrait || !image) return FinishCommand(options);

    // The start is the target, or beside it for a portrait that slides into place.
    if (options->shiftIntoPlace || !options->move) options->fromPosition = options->toPosition;
    // The alpha test also catches a portrait caught halfway: the same face at alpha 0.6 fades in
    // again from 0, while at alpha 1 it is left alone.
    const bool fadeIn = image->sprite != options->portrait || image->color.a < 1;
    auto& scale = image->gameObject().Rect().localScale;
    // Taken before SetupPortrait, which can replace the scale. The y part is used because x may be
    // negative for a mirrored portrait. The variable scale is a reference, so further down it
    // reads the value SetupPortrait left.
    const float startScale = std::abs(scale.y);
    SetupPortrait(*options);
    portrait->SetFacing(character->portraitsFace);

    // A new face, or a portrait not fully shown, fades and grows in; the same face stays as it is.
    if (fadeIn) {
        // It grows from where it stood (shrunk by a hide, or new), not from its position's scale.
        scale = {scale.x < 0 ? -startScale : startScale, startScale, 1};
        image->sprite = options->portrait;
        image->color.a = 0;
        portrait->SetFace(options->portrait, options->faceChangeDelay, options->faceMorphDuration);
        if (!options->backgroundSprite.empty()) portrait->SetBackground(options->backgroundSprite, options->faceChangeDelay);
        else portrait->SetBackground(LayersOf(*character).background, 0);
        portrait->ChangeAlpha(1, options->fadeDuration, fadeEaseType);
        // TweenTime turns a duration of 0 into the smallest positive float, so the tween never
        // gets a zero or negative time.
        portrait->ChangeScale(1, TweenTime(options->fadeDuration), fadeEaseType);
    }
    DoMoveTween(*options);

    // The state is committed before the command finishes: a story that goes on at once reads it.
    AddCharacter(*character);
    flowchart::PortraitState& state = character->state;
    state.onScreen = true;
    state.display = flowchart::DisplayType::Show;
    state.portrait = options->portrait;
    state.facing = options->facing;
    state.position = options->toPosition;
    FinishCommand(options);
}

// Fades, shrinks and moves the portrait out. The object is not destroyed here, so a later Show can
// find it by name and use it again.
void PortraitControllerNewNew::Hide(std::shared_ptr<flowchart::PortraitOptions> plain) {
    auto options = Layered(std::move(plain));
    flowchart::Character* character = options->character.Get();
    if (!character) return FinishCommand(options);
    CleanPortraitOptions(*options);
    // Never shown: nothing to hide (the request still completes, so the story goes on).
    if (character->state.display == flowchart::DisplayType::None) return FinishCommand(options);
    if (CharacterPortraitPrefabController* portrait = PrefabOf(*character)) {
        portrait->ChangeAlpha(0, options->fadeDuration, fadeEaseType);
        // With a scaleDelta of 0.1 the portrait shrinks to 0.9, the size a later Show reads as its
        // starting scale.
        portrait->ChangeScale(1 - scaleDelta, TweenTime(options->fadeDuration), fadeEaseType);
    }
    DoMoveTween(*options);
    RemoveCharacter(*character);
    flowchart::PortraitState& state = character->state;
    state.onScreen = false;
    state.portrait = options->portrait;
    state.facing = options->facing;
    state.position = options->toPosition;
    // Hide rather than None: None means never shown, and the test above would then skip a later
    // direct call.
    state.display = flowchart::DisplayType::Hide;
    FinishCommand(options);
}

// As the last sibling the portrait is drawn over the others. onScreen stays as it was, so the
// character can still be hidden afterwards.
void PortraitControllerNewNew::MoveToFront(std::shared_ptr<flowchart::PortraitOptions> options) {
    if (flowchart::Character* character = options->character.Get()) {
        if (engine::Image* image = character->state.portraitImage.Get()) image->gameObject().SetAsLastSibling();
        character->state.display = flowchart::DisplayType::MoveToFront;
    }
    FinishCommand(options);
}

// Looks the portrait up by name and goes through RunPortraitCommand, so the usual checks and
// defaults apply; nobody is told when it ends.
void PortraitControllerNewNew::ShowPortrait(flowchart::Character& character, std::string_view portrait) {
    auto options = Simple(character, flowchart::DisplayType::Show);
    options->portrait = character.GetPortrait(portrait);
    RunPortraitCommand(options, nullptr);
}

void PortraitControllerNewNew::Hide(flowchart::Character& character, std::string_view toPosition) {
    auto options = Simple(character, flowchart::DisplayType::Hide);
    options->toPosition = GetPosition(toPosition);
    // Without this flag the request would carry a target position but not ask to travel there.
    options->move = true;
    RunPortraitCommand(options, nullptr);
}

// Moves a portrait between two named positions by the base class's tween directly. It bypasses
// RunPortraitCommand and FinishCommand, so this method itself neither records the new position in
// the character's state nor reports completion.
void PortraitControllerNewNew::DoMoveTween(flowchart::Character& character, std::string_view fromPosition,
                                           std::string_view toPosition, float moveDuration, bool waitUntilFinished) {
    auto options = Simple(character, flowchart::DisplayType::None);
    options->fromPosition = GetPosition(fromPosition);
    options->toPosition = GetPosition(toPosition);
    options->move = true;
    // Set before CleanPortraitOptions, which looks at this flag, so the request counts as carrying
    // its own values, moveDuration among them.
    options->useDefaultSettings = false;
    options->moveDuration = moveDuration;
    options->waitUntilFinished = waitUntilFinished;
    CleanPortraitOptions(*options);
    flowchart::Stage::DoMoveTween(*options);
}

}  // namespace game
