// The game's stages: StageNew's own registry and the simpler portrait controller's objects and
// fades, and the layered stage's positions and its character removal.
#include "story/stage_new.h"

#include <gtest/gtest.h>

#include "story/layered_stage_scene.h"
#include "story/stage_new_layered.h"

namespace game {
namespace {

using flowchart::DisplayType;

// Puts two kinds of stage through portrait commands and lookups in a scene from the shared stage
// fixture. Run builds the options for one command, resolves the position name through the stage
// and counts each callback, so a test can check that its commands finished. The count adds up over
// a whole test, and the tests step time by hand between commands.
class StageNewTest : public testing_stage::StageScene {
protected:
    void Run(flowchart::PortraitController& stage, flowchart::Character& who, DisplayType display,
             const char* to = "Left") {
        auto options = std::make_shared<flowchart::PortraitOptions>();
        options->character = &who;
        options->display = display;
        // The reference cast throws std::bad_cast if the controller passed in is not also a Stage.
        options->toPosition = dynamic_cast<flowchart::Stage&>(stage).GetPosition(to);
        stage.RunPortraitCommand(options, [this] { ++completions; });
    }
    int completions = 0;
};

TEST_F(StageNewTest, KeepsARegistryOfItsOwnThatEnablesOnceAndEmptiesWhenDisabled) {
    EXPECT_EQ(StageNew::GetActiveStage(), nullptr);
    StageNew& stage = MakeStage<StageNew>();
    stage.SetEnabled(true);  // already enabled: still registered once
    EXPECT_EQ(StageNew::ActiveStages().size(), 1u);
    EXPECT_EQ(StageNew::GetActiveStage(), &stage);
    // StageNew keeps a separate static list, so code asking the base Stage for the active stage
    // does not find this one.
    EXPECT_TRUE(flowchart::Stage::ActiveStages().empty());  // the runtime's registry never sees it
    stage.SetEnabled(false);
    EXPECT_EQ(StageNew::GetActiveStage(), nullptr);
}

TEST_F(StageNewTest, ShowsOneTransparentObjectPerCharacterAndHidesByFadingItsImage) {
    StageNew& stage = MakeStage<StageNew>();
    CharacterNew& ada = MakeCharacter("Ada");
    Run(stage, ada, DisplayType::Show);
    Advance(0.6);
    Run(stage, ada, DisplayType::Show, "Middle");
    Advance(1.1);
    EXPECT_EQ(portraits->ChildCount(), 1u);
    EXPECT_EQ(ImageOf(ada).color.a, 0.0f);  // this controller never fades a portrait in
    EXPECT_EQ(PortraitOf(ada).clothSlot->sprite, "Ada_cloth");
    EXPECT_TRUE(stage.IsOnStage(ada));

    // Show left the alpha at 0, so it is raised by hand; otherwise the check after Hide would pass
    // without any fade.
    ImageOf(ada).color.a = 1;
    Run(stage, ada, DisplayType::Hide);
    Advance(0.6);
    EXPECT_EQ(ImageOf(ada).color.a, 0.0f);
    EXPECT_FALSE(ada.state.onScreen);
    Run(stage, ada, DisplayType::ChangeExpression);  // not this controller's: completes as it is
    // Two shows, one hide and this expression change make 4. No time passes after the last
    // command, so it must call back at once.
    EXPECT_EQ(completions, 4);
}

TEST_F(StageNewTest, PositionsAreFoundIgnoringCaseAndTheFirstOfTwoNamesWins) {
    LayeredStage& stage = MakeStage<LayeredStage>();
    engine::GameObject& second = stage.gameObject().CreateChild("LEFT");
    stage.positions.emplace_back(&second);
    // Both "Left" and "LEFT" match "left", and the one added later in the list loses.
    EXPECT_EQ(stage.GetPosition("left"), stage.gameObject().Find("Left"));
    EXPECT_EQ(stage.GetPosition(""), nullptr);
    EXPECT_EQ(stage.GetPosition("Centre"), nullptr);
    EXPECT_EQ(flowchart::Stage::GetActiveStage(), &stage);
}

TEST_F(StageNewTest, DestroyCharacterRemovesTheFirstStoryCharacter) {
    LayeredStage& stage = MakeStage<LayeredStage>();
    MakeCharacter("Ada");
    MakeCharacter("Bo");
    ASSERT_TRUE(flowchart::OperationTarget::CallOn(stage.gameObject(), "DestroyCharacter"));
    Frame();
    EXPECT_EQ(Scene().FindDeep("Ada"), nullptr);
    EXPECT_NE(Scene().FindDeep("Bo"), nullptr);
}

}  // namespace
}  // namespace game
