// The layered portrait object: face and background cross-fades, the group following the
// reference image, mirroring for facing, and the visual-choice event.
#include "customization/layered_portrait.h"

#include <gtest/gtest.h>

#include "customization/layered_portrait_events.h"
#include "story/layered_stage_scene.h"
#include "story/visual_menu_controller.h"

namespace game {
namespace {

// Each test starts with one active portrait that has been initialised and has run one frame, with
// its swap slots still empty.
class LayeredPortraitTest : public testing_stage::StageScene {
protected:
    void SetUp() override {
        engine::GameObject& root = Scene().CreateObject("Canvas");
        root.AddComponent<engine::Canvas>();
        engine::GameObject& portraitTemplate = BuildLayeredPortraitTemplate(root, "Template");
        engine::GameObject& object = engine.Instantiate(portraitTemplate, &root);
        // The copy has to be activated for its fades to run and for it to hear events.
        object.SetActive(true);
        portrait = object.GetComponent<CharacterPortraitPrefabController>();
        // The arguments are background, back hair, front hair, face, body and cloth, all plain
        // strings, so a swapped pair would compile and dress the wrong layer.
        portrait->Init("sky", "back", "front", "face", "body", "cloth");
        Frame();
    }
    engine::Image& Face() { return *portrait->faceSlot.Get(); }
    engine::Image& Swap() { return *portrait->faceSwapSlot.Get(); }
    engine::Image& Background() { return *portrait->backgroundSlot.Get(); }

    CharacterPortraitPrefabController* portrait = nullptr;
};

TEST_F(LayeredPortraitTest, TheFirstFaceChangeFillsBothSlotsAndLaterOnesFadeOverTheOldFace) {
    // The second argument is the delay before the change and the third the length of the fade,
    // both in seconds.
    portrait->SetFace("smile", 0, 0.2f);
    Frame();
    EXPECT_EQ(Face().sprite, "smile");
    EXPECT_EQ(Swap().sprite, "smile");  // a fresh portrait has no old face to keep

    portrait->SetFace("frown", 0.5f, 0.2f);
    // After 0.4 seconds the delay of 0.5 is still running. At 0.55 the fade is 0.05 into its 0.2
    // seconds, and at 0.8 it is over, as it ends at 0.7.
    Advance(0.4);
    EXPECT_EQ(Face().sprite, "smile");
    Advance(0.15);
    EXPECT_EQ(Face().sprite, "frown");
    EXPECT_EQ(Swap().sprite, "smile");
    EXPECT_EQ(Swap().color.a, 1.0f);
    EXPECT_LT(Face().color.a, 1.0f);  // fading in over the old face
    Advance(0.25);
    EXPECT_EQ(Face().color.a, 1.0f);
}

TEST_F(LayeredPortraitTest, AChangeToTheFaceShownDoesNothingAndTheLastOfQuickChangesWins) {
    // The portrait was initialised with "face", so this asks for the sprite it already shows. The
    // empty swap slot proves that no cross-fade was started.
    portrait->SetFace("face", 0.1f, 0.2f);
    Advance(0.3);
    EXPECT_EQ(Face().color.a, 1.0f);
    EXPECT_TRUE(Swap().sprite.empty());
    EXPECT_FALSE(Swap().Enabled());  // an empty layer draws nothing

    // The changes fall due at 0.2 and 0.3 seconds and the last fade ends at 0.4, so both are
    // finished when the slots are read at 0.6.
    portrait->SetFace("smile", 0.2f, 0.1f);
    portrait->SetFace("frown", 0.3f, 0.1f);
    Advance(0.6);
    EXPECT_EQ(Face().sprite, "frown");
    EXPECT_EQ(Swap().sprite, "frown");  // the first change found no old face in the swap slot
}

TEST_F(LayeredPortraitTest, ABackgroundChangeIgnoresNoSpriteAndStillCrossFadesTheSameSprite) {
    // An empty name is ignored here, so this call cannot be used to clear the background. The
    // visual-choice event does clear it.
    portrait->SetBackground("", 0);
    Advance(0.1);
    EXPECT_EQ(Background().sprite, "sky");

    portrait->SetBackground("sky", 0);
    Frame();
    EXPECT_EQ(Background().sprite, "sky");
    EXPECT_LT(Background().color.a, 1.0f);  // the cross-fade runs even for the same sprite
    EXPECT_EQ(portrait->backgroundSwapSlot->sprite, "sky");
    Advance(0.3);
    EXPECT_EQ(Background().color.a, 1.0f);
}

TEST_F(LayeredPortraitTest, TheGroupFollowsTheReferenceImageAndAZeroLengthFadeLandsAtOnce) {
    engine::Image& reference = *portrait->refImage.Get();
    // Even a fade of length zero does not act inside the call: alpha is still 0 just after it and
    // reaches 1 once frames have run.
    portrait->ChangeAlpha(1, 0, engine::Ease::Linear);
    EXPECT_EQ(reference.color.a, 0.0f);
    Frame();
    Frame();
    EXPECT_EQ(reference.color.a, 1.0f);
    // The fade works on the reference image, and the group takes its alpha from there. A value set
    // directly on the group is not the source.
    EXPECT_EQ(portrait->canvasGroup->alpha, 1.0f);

    portrait->ChangeAlpha(0, 0.5f, engine::Ease::Linear);
    // Half of a linear 0.5 second fade from 1 to 0 leaves about 0.5. The tolerance allows for the
    // size of a frame step.
    Advance(0.25);
    EXPECT_NEAR(portrait->canvasGroup->alpha, 0.5f, 0.05f);
}

TEST_F(LayeredPortraitTest, ALeftFacingMirrorsTheLayersOnceAndScalesKeepTheStagesMirroring) {
    // This is a reference to the live scale, so the checks below see each change without reading
    // it again.
    auto& layers = portrait->mParentTransform->Rect().localScale;
    portrait->SetFacing(flowchart::FacingDirection::Right);
    EXPECT_EQ(layers.x, 1.0f);
    portrait->SetFacing(flowchart::FacingDirection::Left);
    EXPECT_EQ(layers.x, -1.0f);
    portrait->SetFacing(flowchart::FacingDirection::Left);
    // Turning right does not undo the mirroring: after a left facing the layers stay at -1, and a
    // second left does not flip them back to 1.
    portrait->SetFacing(flowchart::FacingDirection::Right);
    EXPECT_EQ(layers.x, -1.0f);

    auto& scale = portrait->refImage->gameObject().Rect().localScale;
    scale.x = -1;  // the stage mirrors the portrait for a facing against its sprites
    // Scaling changes the size and keeps the sign of x: -1 with a scale of 0.9 gives -0.9. Writing
    // a plain 0.9 would turn the portrait round.
    portrait->InitScale(0.9f);
    EXPECT_FLOAT_EQ(scale.x, -0.9f);
    portrait->ChangeScale(1, 0.2f, engine::Ease::Linear);
    Advance(0.3);
    EXPECT_FLOAT_EQ(scale.x, -1.0f);
    EXPECT_FLOAT_EQ(scale.y, 1.0f);
}

TEST_F(LayeredPortraitTest, AVisualChoiceReDressesEveryEnabledPortraitAndEmptiesItsBackground) {
    // Copies the portrait with its current sprites, so the copy also starts with "cloth".
    engine::GameObject& hidden = engine.Instantiate(portrait->gameObject(), portrait->gameObject().Parent());
    auto* other = hidden.GetComponent<CharacterPortraitPrefabController>();
    // The copy must be inactive before the event is raised, because an enabled portrait is dressed
    // by it.
    hidden.SetActive(false);

    VisualMenuData choice;
    choice._backHairImage = "b2";
    choice._frontHairImage = "f2";
    choice._faceImage = "face2";
    choice._bodyImage = "body2";
    choice._clothsImage = "cloth2";
    // The event is shared by the whole class and carries no target. Its effects are checked
    // without running a frame, so the listeners must act inside this call.
    VisualMenuController::onVisualChoiceSelected.Raise(choice);
    EXPECT_EQ(portrait->hairBackSlot->sprite, "b2");
    EXPECT_EQ(portrait->hairFrontSlot->sprite, "f2");
    EXPECT_EQ(Face().sprite, "face2");
    EXPECT_EQ(portrait->clothSlot->sprite, "cloth2");
    EXPECT_TRUE(Background().sprite.empty());
    EXPECT_FALSE(Background().Enabled());
    EXPECT_EQ(other->clothSlot->sprite, "cloth");  // an inactive portrait hears nothing
}

}  // namespace
}  // namespace game
