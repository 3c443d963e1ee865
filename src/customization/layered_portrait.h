// Owns one layered portrait object on the stage: its layer images, the cross-fades of face and
// background, the group that follows the fade and scale the stage animates on the reference
// image, the mirroring for facing, and re-dressing on the customisation and visual-choice events.
// It never decides when a portrait shows or hides; the stage's portrait controller does.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/ease.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "flowchart/portrait.h"

namespace flowchart {
class Stage;
}

namespace game {

class CharacterNew;
struct VisualMenuData;

class CharacterPortraitPrefabController : public engine::Cloneable<CharacterPortraitPrefabController> {
public:
    // Layer images, set on the portrait template. The face and background slots must be drawn
    // above their swap slots: the new sprite fades in over the old one.
    engine::Weak<engine::Image> backgroundSlot;
    engine::Weak<engine::Image> backgroundSwapSlot;
    engine::Weak<engine::Image> hairFrontSlot;
    engine::Weak<engine::Image> hairBackSlot;
    engine::Weak<engine::Image> bodySlot;
    engine::Weak<engine::Image> faceSlot;
    engine::Weak<engine::Image> clothSlot;
    engine::Weak<engine::Image> faceSwapSlot;
    // The layers' rectangles (their objects); faceRect and backgroundRect are the ones faded.
    engine::Weak<engine::GameObject> backgroundRect;
    engine::Weak<engine::GameObject> backgroundSwapRect;
    engine::Weak<engine::GameObject> hairBackRect;
    engine::Weak<engine::GameObject> hairFrontRect;
    engine::Weak<engine::GameObject> bodyRect;
    engine::Weak<engine::GameObject> faceRect;
    engine::Weak<engine::GameObject> clothRect;
    engine::Weak<engine::GameObject> faceSwapRect;
    /// Carries the alpha (and scale) of the whole layered group; copied from `refImage` every frame.
    engine::Weak<engine::CanvasGroup> canvasGroup;
    /// The image the stage animates (the character's portrait image).
    engine::Weak<engine::Image> refImage;
    std::string inputFaceImage;        // face waiting for the delayed face change
    std::string inputBackgroundImage;  // background waiting for the delayed background change
    float _faceMorphDuration = 0;      // cross-fade time, set by the last SetFace
    /// Mirrored when the character's sprites look left.
    engine::Weak<engine::GameObject> mParentTransform;
    /// The stage given by the last customisation update.
    engine::Weak<flowchart::Stage> _stage;

    /// Puts each sprite in its layer; an empty name empties the layer.
    void Init(const std::string& backgroundImage, const std::string& hairBackImage, const std::string& hairFrontImage,
              const std::string& faceImage, const std::string& bodyImage, const std::string& clothImage);
    /// Cross-fades to `faceImage` after `faceChangeDelay` seconds over `faceMorphDuration`; of
    /// several changes waiting at once, the last given wins.
    void SetFace(const std::string& faceImage, float faceChangeDelay, float faceMorphDuration);
    /// Cross-fades to `backgroundImage` after `faceChangeDelay` seconds; an empty name is ignored.
    void SetBackground(const std::string& backgroundImage, float faceChangeDelay);
    /// Tweens the reference image's alpha; a duration of 0 lands on the next step.
    void ChangeAlpha(float targetAlpha, float duration, engine::Ease easeType);
    /// Tweens the reference image's scale to `targetScale` (its horizontal facing kept).
    void ChangeScale(float targetScale, float duration, engine::Ease easeType);
    /// Sets the reference image's scale at once (its horizontal facing kept).
    void InitScale(float targetScale);
    /// Mirrors the layers once when the sprites look left; never flips them back.
    void SetFacing(flowchart::FacingDirection portraitsFace);

    /// Dresses the layers as the visual choice shows them; the background is emptied.
    void UpdateCharacterOnVisualChoice(const VisualMenuData& characterVisualData);
    /// Re-dresses the stage's portrait object named like the character (background untouched);
    /// nothing happens when the stage holds no such object.
    void UpdatePlayerOnSituationalCustomization(CharacterNew* character, flowchart::Stage* stage);

    void OnCloned(const engine::CloneMap& map) override;
    std::string TypeName() const override { return "CharacterPortraitPrefabController"; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ChangeFace();
    void ChangeBackground();

    // Running tweens; a new one of the same kind replaces the old.
    engine::Tween alphaTween_;
    engine::Tween scaleTween_;
    engine::Tween faceTween_;
    engine::Tween backgroundTween_;
};

}  // namespace game
