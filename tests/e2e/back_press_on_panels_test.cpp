// A back press in a chapter is answered in the frame it happens or not at all: pressed on the
// skin-tone panel of a new player's mirror, or on chapter 3's picture choice, where no panel
// answers it and the dialogue box is hidden, it does nothing then and nothing later, when the
// story speaks again.
#include <gtest/gtest.h>

#include "e2e/crafted_progress.h"
#include "e2e/customization_journey_steps.h"
#include "e2e/journey_fixture.h"

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "engine/engine.h"
#include "engine/input.h"

namespace game {
namespace {

class BackPressOnPanels : public journey::GameJourney {
protected:
    explicit BackPressOnPanels(engine::HeadlessDriver::Boot boot = journey::BootRealGame)
        : GameJourney(std::move(boot)) {}
    std::string Scene() { return driver_->GetEngine().Scenes().ActiveSceneName(); }
    void PressBack(int heldFrames) {
        auto& input = driver_->GetEngine().GetInput();
        input.Push(engine::InputEvent::KeyPress(engine::InputEvent::Type::KeyDown, engine::Key::Escape));
        driver_->Advance(heldFrames * engine::Engine::kStepSeconds);
        input.Push(engine::InputEvent::KeyPress(engine::InputEvent::Type::KeyUp, engine::Key::Escape));
        driver_->Advance(engine::Engine::kStepSeconds);
    }
};

TEST_F(BackPressOnPanels, APressOnTheSkinTonePanelIsDroppedNotKeptForTheNextLine) {
    driver_->Advance(3);
    ASSERT_TRUE(driver_->Tap("READ"));
    driver_->Advance(1);
    ASSERT_TRUE(driver_->Tap("PLAY"));
    driver_->Advance(4);
    ASSERT_EQ(Scene(), "S1B1C1");
    ASSERT_TRUE(journey::TapStoryUntilShown(*driver_, "CHOOSE TONE"));

    PressBack(20);
    driver_->Advance(1);
    EXPECT_EQ(Scene(), "S1B1C1");
    EXPECT_TRUE(driver_->TextVisible("CHOOSE TONE")) << "the panel stays where it was";

    // The rest of the mirror, then the story speaks again: the old press must not fire now.
    ASSERT_TRUE(journey::MeetTheMirror(*driver_, "Ada"));
    ASSERT_EQ(Scene(), "S1B1C1");
    ASSERT_TRUE(journey::TapStoryUntilShown(*driver_, "Open it right away"));
    EXPECT_EQ(Scene(), "S1B1C1");

    // A press with nothing over the story still leaves the chapter, in its own frame.
    ASSERT_TRUE(journey::TapAndWait(*driver_, "Open it right away"));
    driver_->Advance(1);
    PressBack(1);
    driver_->Advance(2);
    EXPECT_EQ(Scene(), "CatalogScene");
}

class BackPressOnThePictureChoice : public BackPressOnPanels {
protected:
    // On a folder left at chapter 3 by a player named Ada.
    BackPressOnThePictureChoice()
        : BackPressOnPanels([](const std::filesystem::path& folder, std::shared_ptr<engine::WallClock> clock) {
              journey::WriteProgressAtChapter(folder, 2, "Ada");
              return journey::BootRealGame(folder, std::move(clock));
          }) {}
};

TEST_F(BackPressOnThePictureChoice, IsDroppedAndTheChosenSceneStillPlays) {
    driver_->Advance(3);
    ASSERT_TRUE(driver_->Tap("READ"));
    driver_->Advance(1);
    ASSERT_TRUE(driver_->Tap("PLAY"));
    driver_->Advance(4);
    ASSERT_EQ(Scene(), "S1B1C3");
    ASSERT_TRUE(journey::TapStoryUntilShown(*driver_, "Why didn't you come home?"));
    ASSERT_TRUE(journey::TapAndWait(*driver_, "Why didn't you come home?"));
    ASSERT_TRUE(journey::TapStoryUntilShown(*driver_, "Let her wind it"));
    ASSERT_TRUE(journey::TapAndWait(*driver_, "Let her wind it"));
    ASSERT_TRUE(journey::TapStoryUntilShown(*driver_, "How do you meet her?"));

    PressBack(20);
    driver_->Advance(1);
    EXPECT_EQ(Scene(), "S1B1C3");
    EXPECT_TRUE(driver_->TextVisible("How do you meet her?")) << "the picture choice stays open";

    ASSERT_TRUE(journey::TapAndWait(*driver_, "VisualOption2_1"));
    ASSERT_TRUE(journey::TapAndWait(*driver_, "CONFIRM"));
    const std::size_t linesBefore = driver_->TranscriptEntries().size();
    for (int i = 0; i < 3; ++i) {
        driver_->TapScreen();
        driver_->Advance(1.5);
    }
    EXPECT_EQ(Scene(), "S1B1C3");
    EXPECT_GT(driver_->TranscriptEntries().size(), linesBefore) << "the chosen scene goes on";
}

}  // namespace
}  // namespace game
