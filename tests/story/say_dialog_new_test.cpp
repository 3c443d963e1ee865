// The dialogue box's name delay and the game's dialogue input: taps under a panel, the pending
// tap on the dialogue, and the back key.
#include "story/say_dialog_new.h"

#include <gtest/gtest.h>

#include "flowchart/writer.h"
#include "story_box_scene.h"

namespace game::testing_support {
namespace {

bool Reached(const std::string& record) {
    for (const auto& line : StoryTranscript())
        if (line.rfind(record + "@", 0) == 0) return true;
    return false;
}

TEST_F(BoxTest, ASpeakersNameAppearsAfterTheDelayAndAnEmptyNameAtOnce) {
    EnterStory("box.json");
    Run("Tap");
    Advance(0.2);
    EXPECT_EQ(NameText(), "");
    Advance(0.15);
    EXPECT_EQ(NameText(), "Mira");
    Say().SetCharacterName("", engine::Color::White());
    EXPECT_EQ(NameText(), "");
}

// Lines skipped through in one frame (the writer instant, past every wait): the last line's name
// appears as long after that frame as a tapped line's does, and a later line of the frame
// replaces a name still waiting.
TEST_F(BoxTest, ANameSkippedToAppearsAfterTheSameDelay) {
    struct Case {
        const char* block;
        const char* name;
    };
    const Case cases[] = {{"SpokenThenOpen", "Mira"}, {"SpokenThenNarration", ""}};
    for (const Case& c : cases) {
        SkipThroughInOneFrame(c.block);
        EXPECT_EQ(StoryTranscript().back().substr(0, 4), "done") << c.block;
        EXPECT_EQ(NameText(), "") << c.block;
        Advance(0.25);
        EXPECT_EQ(NameText(), "") << c.block;
        Advance(0.1);
        EXPECT_EQ(NameText(), c.name) << c.block;
    }
}

TEST_F(BoxTest, ClearWithinTheNameDelayCancelsTheName) {
    EnterStory("box.json");
    Run("Tap");
    Advance(0.1);
    Say().Clear();
    Advance(0.5);
    EXPECT_EQ(NameText(), "");
}

TEST_F(BoxTest, TheBoxNeverFades) {
    EnterStory("box.json");
    Run("FadeOn");
    TapScreen();
    Advance(1);
    EXPECT_EQ(Get<engine::CanvasGroup>("SayDialog").alpha, 1.0f);
}

TEST_F(BoxTest, TapsUnderAPanelDoNotAdvanceTheStory) {
    EnterStory("box.json");
    Run("Tap");
    Advance(0.1);
    Game().isAnyUIEnableOverGame = true;
    TapScreen();
    Advance(0.1);
    EXPECT_FALSE(Reached("after the tap"));
    Game().isAnyUIEnableOverGame = false;
    TapScreen();
    Advance(0.1);
    EXPECT_TRUE(Reached("after the tap"));
}

TEST_F(BoxTest, ATapOnTheDialogueUnderAPanelWaitsUntilThePanelCloses) {
    EnterStory("box.json");
    Get<DialogInputNew>("SayDialog").clickMode = flowchart::ClickMode::ClickOnDialog;
    Run("Tap");
    Advance(0.1);
    Game().isAnyUIEnableOverGame = true;
    Get<DialogInputNew>("SayDialog").SetDialogClickedFlag();
    Advance(0.2);
    EXPECT_FALSE(Reached("after the tap"));
    EXPECT_TRUE(Get<DialogInputNew>("SayDialog").DialogTapPending());
    Game().isAnyUIEnableOverGame = false;
    Advance(0.1);
    EXPECT_TRUE(Reached("after the tap"));
}

TEST_F(BoxTest, APendingDialogueTapIsDroppedWhileAMenuShowsOptions) {
    EnterStory("box.json");
    Get<DialogInputNew>("SayDialog").clickMode = flowchart::ClickMode::ClickOnDialog;
    Run("Tap");
    Advance(0.1);
    Game().isAnyUIEnableOverGame = true;
    Get<DialogInputNew>("SayDialog").SetDialogClickedFlag();
    Run("Choice");
    Advance(0.1);
    EXPECT_FALSE(Get<DialogInputNew>("SayDialog").DialogTapPending());
    Game().isAnyUIEnableOverGame = false;
    Advance(0.1);
    EXPECT_FALSE(Reached("after the tap"));
}

TEST_F(BoxTest, TheBackKeyDuringALineReturnsToTheCatalogueWithProgressSaved) {
    EnterStory("box.json");
    Run("Tap");
    Advance(0.1);
    fs::remove(ProgressFile());
    engine_->GetInput().Push(engine::InputEvent::KeyPress(engine::InputEvent::Type::KeyDown, engine::Key::Back));
    engine_->Frame(engine::Engine::kStepSeconds);
    EXPECT_FALSE(Game().NativeBackButtonClick());
    EXPECT_TRUE(Game().GameToMainCatalog());
    Advance(0.1);
    EXPECT_EQ(engine_->Scenes().ActiveSceneName(), kCatalogSceneName);
    EXPECT_TRUE(fs::exists(ProgressFile()));
    EXPECT_FALSE(Reached("after the tap")) << "the back key advanced the line";
}

// With taps disabled and no line being written nothing answers the press: it is dropped, and the
// next line does not take the player home.
TEST_F(BoxTest, WithTapsDisabledABackPressBetweenLinesIsDropped) {
    EnterStory("box.json");
    Get<DialogInputNew>("SayDialog").clickMode = flowchart::ClickMode::Disabled;
    engine_->GetInput().Push(engine::InputEvent::KeyPress(engine::InputEvent::Type::KeyDown, engine::Key::Back));
    Advance(0.2);
    EXPECT_EQ(engine_->Scenes().ActiveSceneName(), "Story");
    Get<flowchart::Writer>("SayDialog").writingSpeed = 10;  // the line is still being written next frame
    Run("Tap");
    Advance(0.1);
    EXPECT_EQ(engine_->Scenes().ActiveSceneName(), "Story");
}

}  // namespace
}  // namespace game::testing_support
