// The layered portrait's layers, cross-fades, mirrored animation and re-dressing.
#include "customization/layered_portrait.h"

#include <cmath>

#include <fmt/format.h>

#include "customization/character_new.h"
#include "customization/layered_portrait_events.h"
#include "engine/log.h"
#include "flowchart/stage.h"
#include "story/layered_portrait_controller.h"
#include "story/visual_menu_controller.h"

namespace game {
namespace {

// An image without a sprite would draw a plain rectangle: an empty layer draws nothing instead.
void Put(engine::Image* slot, const std::string& sprite) {
    if (!slot) return;
    slot->sprite = sprite;
    // Switches the layer back on as well, so a slot emptied earlier shows again once it gets a
    // sprite.
    slot->SetEnabled(!sprite.empty());
}

// Tweens an image's alpha from where it stands now.
engine::Tween FadeImage(engine::Image& image, float to, float seconds, engine::Ease ease) {
    // Held weakly because the tween can outlast the image; a step that finds no image does
    // nothing.
    engine::Weak<engine::Image> target = &image;
    return engine::Value(image.gameObject(), image.color.a, to, seconds, ease, [target](float alpha) {
        if (auto* img = target.Get()) img->color.a = alpha;
    });
}

// Zero counts as positive, so a portrait scaled down to nothing still gets a usable direction.
float Sign(float x) { return x < 0 ? -1.0f : 1.0f; }

}  // namespace

// Points the copied references at the clone's own objects, so that dressing or fading the clone
// does not change the portrait it was copied from. A new slot or rect field has to be added to
// these lists too.
void CharacterPortraitPrefabController::OnCloned(const engine::CloneMap& map) {
    for (auto* slot : {&backgroundSlot, &backgroundSwapSlot, &hairFrontSlot, &hairBackSlot, &bodySlot, &faceSlot,
                       &clothSlot, &faceSwapSlot, &refImage})
        map.Remap(*slot);
    for (auto* rect : {&backgroundRect, &backgroundSwapRect, &hairBackRect, &hairFrontRect, &bodyRect, &faceRect,
                       &clothRect, &faceSwapRect, &mParentTransform})
        map.Remap(*rect);
    map.Remap(canvasGroup);
    // Dropped rather than killed: the clone starts with no tweens of its own, and those of the
    // source should run on.
    alphaTween_ = scaleTween_ = faceTween_ = backgroundTween_ = {};
}

// Each listener is registered under this portrait as its key, and OnDisable removes it by the same
// key. The handlers capture this, so a new one added here needs its matching removal there.
void CharacterPortraitPrefabController::OnEnable() {
    // The visual menu's own event: whoever raises it reaches every enabled portrait.
    VisualMenuController::onVisualChoiceSelected.Add(
        this, [this](const VisualMenuData& data) { UpdateCharacterOnVisualChoice(data); });
    LayeredPortraitEvents::situationalCustomizationDone.Add(
        this, [this](CharacterNew* character, flowchart::Stage* stage) {
            UpdatePlayerOnSituationalCustomization(character, stage);
        });
    LayeredPortraitEvents::overarchingCustomizationDone.Add(
        this, [this](CharacterNew* character, flowchart::Stage* stage) {
            UpdatePlayerOnSituationalCustomization(character, stage);
        });
}

void CharacterPortraitPrefabController::OnDisable() {
    VisualMenuController::onVisualChoiceSelected.Remove(this);
    LayeredPortraitEvents::situationalCustomizationDone.Remove(this);
    LayeredPortraitEvents::overarchingCustomizationDone.Remove(this);
}

// Passes the reference image's alpha and scale on to the whole group. ChangeAlpha, ChangeScale and
// InitScale therefore work on the reference alone, and the other layers follow through here.
void CharacterPortraitPrefabController::Update() {
    engine::Image* reference = refImage.Get();
    engine::CanvasGroup* group = canvasGroup.Get();
    if (!reference || !group) return;
    group->alpha = reference->color.a;
    // On the reference's own object the group already carries its scale.
    if (&group->gameObject() != &reference->gameObject())
        group->gameObject().Rect().localScale = reference->gameObject().Rect().localScale;
}

// Sets all six main layers at once with no fade. An empty name switches its layer off, so callers
// have to pass every layer they want to keep. The swap layers are left alone.
void CharacterPortraitPrefabController::Init(const std::string& backgroundImage, const std::string& hairBackImage,
                                             const std::string& hairFrontImage, const std::string& faceImage,
                                             const std::string& bodyImage, const std::string& clothImage) {
    engine::log::Info(fmt::format("portrait {} dressed: background \"{}\", hair \"{}\"/\"{}\", face \"{}\", "
                                  "body \"{}\", outfit \"{}\"",
                                  gameObject().name(), backgroundImage, hairBackImage, hairFrontImage, faceImage,
                                  bodyImage, clothImage));
    Put(backgroundSlot.Get(), backgroundImage);
    Put(hairFrontSlot.Get(), hairFrontImage);
    Put(hairBackSlot.Get(), hairBackImage);
    Put(faceSlot.Get(), faceImage);
    Put(bodySlot.Get(), bodyImage);
    Put(clothSlot.Get(), clothImage);
}

// The image and duration wait in fields until the delay has passed, so a second call before then
// replaces the first. Both delayed changes then use the newer face, and the later one finds it
// already shown and does nothing.
void CharacterPortraitPrefabController::SetFace(const std::string& faceImage, float faceChangeDelay,
                                                float faceMorphDuration) {
    inputFaceImage = faceImage;
    _faceMorphDuration = faceMorphDuration;
    Invoke([this] { ChangeFace(); }, faceChangeDelay);
}

void CharacterPortraitPrefabController::SetBackground(const std::string& backgroundImage, float faceChangeDelay) {
    // An empty name means no change here, unlike in Init, where it clears the layer.
    if (backgroundImage.empty()) return;
    inputBackgroundImage = backgroundImage;
    Invoke([this] { ChangeBackground(); }, faceChangeDelay);
}

// Cross-fades by laying the old face, fully opaque, on the swap layer while the new one fades in
// from alpha 0 on the face layer. The old sprite has to be copied to the swap layer before the
// face layer is overwritten.
void CharacterPortraitPrefabController::ChangeFace() {
    engine::Image* face = faceSlot.Get();
    engine::Image* swap = faceSwapSlot.Get();
    if (!face || face->sprite == inputFaceImage) return;
    face->color = {1, 1, 1, 0};
    if (swap) {
        swap->color = {1, 1, 1, 1};
        // On a fresh portrait there is no old face to keep: the new one lies under itself.
        Put(swap, swap->sprite.empty() ? inputFaceImage : face->sprite);
    }
    Put(face, inputFaceImage);
    // The previous fade is stopped first, as two tweens would write the same alpha. The new one
    // starts from the 0 set above.
    faceTween_.Kill();
    faceTween_ = FadeImage(*face, 1, TweenTime(_faceMorphDuration), engine::Ease::Linear);
}

void CharacterPortraitPrefabController::ChangeBackground() {
    engine::Image* background = backgroundSlot.Get();
    if (!background || (background->sprite == inputBackgroundImage && inputBackgroundImage.empty())) return;
    background->color = {1, 1, 1, 0};
    if (engine::Image* swap = backgroundSwapSlot.Get()) {
        swap->color = {1, 1, 1, 1};
        Put(swap, background->sprite);
    }
    Put(background, inputBackgroundImage);
    backgroundTween_.Kill();
    // Backgrounds have no duration of their own: the fade uses the one last stored by SetFace.
    backgroundTween_ = FadeImage(*background, 1, TweenTime(_faceMorphDuration), engine::Ease::Linear);
}

// Fades only the reference image; Update carries the value to the group. A call during a running
// fade starts from the alpha reached so far.
void CharacterPortraitPrefabController::ChangeAlpha(float targetAlpha, float duration, engine::Ease easeType) {
    engine::Image* reference = refImage.Get();
    if (!reference) return;
    alphaTween_.Kill();
    alphaTween_ = FadeImage(*reference, targetAlpha, TweenTime(duration), easeType);
}

void CharacterPortraitPrefabController::ChangeScale(float targetScale, float duration, engine::Ease easeType) {
    engine::Image* reference = refImage.Get();
    if (!reference) return;
    engine::GameObject& object = reference->gameObject();
    // The stage mirrors a portrait through the sign of its horizontal scale; a scale change keeps it.
    const float facing = Sign(object.Rect().localScale.x);
    scaleTween_.Kill();
    // With a horizontal scale of -1 and a target of 1.2 this tweens to -1.2 across and 1.2 up, so
    // the portrait grows without turning round.
    scaleTween_ = engine::Scale(object, {facing * targetScale, targetScale, 1}, duration, easeType);
}

void CharacterPortraitPrefabController::InitScale(float targetScale) {
    engine::Image* reference = refImage.Get();
    if (!reference) return;
    auto& scale = reference->gameObject().Rect().localScale;
    // A tween still running would overwrite the scale set directly below.
    scaleTween_.Kill();
    scale = {Sign(scale.x) * targetScale, targetScale, targetScale};
}

// Only Left has an effect, and it mirrors the parent, not the reference image. Repeating the call
// is harmless: 1 becomes -1, and -1 fails the test and stays. No call here turns the portrait
// back.
void CharacterPortraitPrefabController::SetFacing(flowchart::FacingDirection portraitsFace) {
    engine::GameObject* parent = mParentTransform.Get();
    if (!parent || portraitsFace != flowchart::FacingDirection::Left) return;
    auto& scale = parent->Rect().localScale;
    if (scale.x > 0) scale = {-scale.x, scale.y, 1};
}

void CharacterPortraitPrefabController::UpdateCharacterOnVisualChoice(const VisualMenuData& characterVisualData) {
    // The empty first argument clears the background layer and switches it off.
    Init("", characterVisualData._backHairImage, characterVisualData._frontHairImage, characterVisualData._faceImage,
         characterVisualData._bodyImage, characterVisualData._clothsImage);
}

// Runs on each enabled portrait but dresses the one whose object carries the character's name,
// which need not be this one. Several portraits may thus repeat the same writes with the same
// result.
void CharacterPortraitPrefabController::UpdatePlayerOnSituationalCustomization(CharacterNew* character,
                                                                               flowchart::Stage* stage) {
    _stage = stage;
    auto* controller = dynamic_cast<PortraitControllerNewNew*>(stage);
    // The cast gives null for a null stage as well as for a stage of another type, so this one
    // test covers both.
    if (!character || !controller) return;
    for (const auto& entry : controller->CharacterPrefabs()) {
        engine::GameObject* object = entry.Get();
        if (!object || object->name() != character->nameText) continue;
        auto* portrait = object->GetComponent<CharacterPortraitPrefabController>();
        // The first object with the right name settles the search, even when it has no portrait to
        // dress.
        if (!portrait) return;
        // Five layers are replaced at once, without a fade; the background stays as it is.
        Put(portrait->hairBackSlot.Get(), character->HairBackImage());
        Put(portrait->hairFrontSlot.Get(), character->HairFrontImage());
        Put(portrait->faceSlot.Get(), character->FaceImage());
        Put(portrait->bodySlot.Get(), character->BodyImage());
        Put(portrait->clothSlot.Get(), character->ClothImage());
        return;
    }
}

}  // namespace game
