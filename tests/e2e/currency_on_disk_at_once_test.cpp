// Gems and keys reach the progress file as they change, headless on the real content: the premium
// choice of chapter 1 and the chapter feedback reward are on disk at once, so a run that ends
// without its quit hooks (a kill, a crash) keeps both.
#include <gtest/gtest.h>

#include "e2e/customization_journey_steps.h"
#include "e2e/journey_fixture.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "core/player_data.h"
#include "engine/files.h"
#include "engine/json_record.h"

namespace game {
namespace {

class CurrencyOnDiskAtOnce : public journey::GameJourney {
protected:
    // The process ends between two frames without any hook: what is not on disk is gone.
    void KillAndStartAgain() {
        if (auto* analytics = driver_->GetEngine().Service<engine::AnalyticsService>())
            analytics->WaitForDependencyCheck();
        driver_.reset();
        driver_ = std::make_unique<engine::HeadlessDriver>(journey::BootRealGame, folder_,
                                                           std::chrono::system_clock::now());
    }
    bool TapUntilShown(const std::string& label) { return journey::TapStoryUntilShown(*driver_, label); }
    GameManagerData OnDisk() const {
        PlayerData data;
        auto text = engine::ReadText(folder_ / "PlayerData.json");
        EXPECT_TRUE(text && engine::json::Read(*text, data));
        return data.gameManagerData;
    }
};

TEST_F(CurrencyOnDiskAtOnce, APremiumChoiceAndTheFeedbackRewardOutliveAKill) {
    driver_->Advance(3);
    ASSERT_TRUE(driver_->Tap("READ"));
    driver_->Advance(1);
    ASSERT_TRUE(driver_->Tap("PLAY"));
    driver_->Advance(4);
    EXPECT_EQ(OnDisk()._keysData, 2);  // the key of a new chapter
    ASSERT_TRUE(journey::MeetTheMirror(*driver_, "Robin"));
    ASSERT_TRUE(TapUntilShown("Open it right away"));
    ASSERT_TRUE(driver_->Tap("Open it right away"));
    driver_->Advance(1.5);
    ASSERT_TRUE(TapUntilShown("Look closer"));
    ASSERT_EQ(OnDisk()._gemsData, 20);
    ASSERT_TRUE(driver_->Tap("Look closer"));  // 5 gems, with no save point or home in between
    EXPECT_EQ(OnDisk()._gemsData, 15);

    ASSERT_TRUE(TapUntilShown("Ask Silas about the lighthouse"));
    ASSERT_TRUE(driver_->Tap("Ask Silas about the lighthouse"));
    driver_->Advance(1.5);
    ASSERT_TRUE(TapUntilShown("GO AS I AM"));
    ASSERT_TRUE(driver_->Tap("GO AS I AM"));
    driver_->Advance(1);
    for (int i = 0; i < 40 && driver_->GetEngine().Scenes().ActiveSceneName() != "CatalogScene"; ++i) {
        driver_->TapScreen();
        driver_->Advance(1.5);
    }
    driver_->Advance(3);
    ASSERT_TRUE(driver_->IsShown("ChapterFeedbackPopup"));
    ASSERT_TRUE(driver_->Tap("RatingButton4"));
    ASSERT_TRUE(driver_->Tap("SUBMIT"));
    EXPECT_EQ(OnDisk()._gemsData, 20);  // the reward of 5, before anything else saves

    KillAndStartAgain();
    driver_->Advance(3);
    ASSERT_TRUE(driver_->Tap("READ"));
    driver_->Advance(1);
    EXPECT_TRUE(driver_->TextVisible("Chapter 2: The Station"));
    EXPECT_TRUE(driver_->TextVisible("20"));  // the gems on the HUD
    EXPECT_EQ(OnDisk()._gemsData, 20);
    EXPECT_EQ(OnDisk()._keysData, 2);
}

}  // namespace
}  // namespace game
