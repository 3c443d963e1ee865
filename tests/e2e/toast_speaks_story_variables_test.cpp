// A toast says the story's variables as a story line does: chapter 3's lamp toast names the
// player, read from the book save, instead of showing the variable's name. Played on a data
// folder left at chapter 3.
#include <gtest/gtest.h>

#include "e2e/crafted_progress.h"
#include "e2e/customization_journey_steps.h"
#include "e2e/journey_fixture.h"

namespace game {
namespace {

class ToastSpeaksStoryVariables : public journey::GameJourney {
protected:
    ToastSpeaksStoryVariables()
        : GameJourney([](const std::filesystem::path& folder, std::shared_ptr<engine::WallClock> clock) {
              journey::WriteProgressAtChapter(folder, 2, "Ada");
              return journey::BootRealGame(folder, std::move(clock));
          }) {}
};

TEST_F(ToastSpeaksStoryVariables, TheLampToastNamesThePlayer) {
    driver_->Advance(3);
    ASSERT_TRUE(driver_->Tap("READ"));
    driver_->Advance(1);
    ASSERT_TRUE(driver_->Tap("PLAY"));
    driver_->Advance(4);
    ASSERT_EQ(driver_->GetEngine().Scenes().ActiveSceneName(), "S1B1C3");
    ASSERT_TRUE(journey::TapStoryUntilShown(*driver_, "Why didn't you come home?"));
    ASSERT_TRUE(journey::TapAndWait(*driver_, "Why didn't you come home?"));
    ASSERT_TRUE(journey::TapStoryUntilShown(*driver_, "Light the lamp together"));
    ASSERT_TRUE(journey::TapAndWait(*driver_, "Light the lamp together"));
    bool shown = false;
    for (int i = 0; i < 30 && !shown; ++i) {
        shown = driver_->TextVisible("Ada knows how to wind and light the lamp.");
        EXPECT_FALSE(driver_->TextVisible("{$playerName}"));
        driver_->TapScreen();
        driver_->Advance(0.5);
    }
    EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace game
