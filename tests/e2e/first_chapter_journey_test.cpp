// The whole first chapter as a new player plays it, headless on the real content: the catalogue,
// one key for chapter 1, the story tapped through with free choices and a premium one, the return to
// the catalogue with chapter 2 open and the chapter feedback rewarded, and all of it still there
// after the game is restarted.
#include <stdlib.h>

#include <gtest/gtest.h>

#include "e2e/customization_journey_steps.h"
#include "e2e/journey_fixture.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "content/game_boot.h"
#include "core/player_data.h"
#include "engine/analytics_service.h"
#include "engine/boot.h"
#include "engine/files.h"
#include "engine/headless/headless_driver.h"
#include "engine/json_record.h"
#include "engine/log.h"

namespace game {
namespace {

namespace fs = std::filesystem;

class FirstChapterJourney : public journey::GameJourney {
protected:

    // Taps the story on until `label` can be tapped (a choice) or shows (a text); false after 40 taps.
    bool TapUntilShown(const std::string& label) {
        for (int i = 0; i < 40; ++i) {
            if (driver_->TextVisible(label)) return true;
            driver_->TapScreen();
            driver_->Advance(1.5);
        }
        return driver_->TextVisible(label);
    }
    bool Said(const std::string& part) const {
        const auto& entries = driver_->TranscriptEntries();
        return std::any_of(entries.begin(), entries.end(),
                           [&](const engine::TranscriptEntry& e) { return e.text.find(part) != std::string::npos; });
    }
    PlayerData ProgressFile() const {
        PlayerData data;
        auto text = engine::ReadText(folder_ / "PlayerData.json");
        EXPECT_TRUE(text && engine::json::Read(*text, data));
        return data;
    }
};

TEST_F(FirstChapterJourney, PlaysChapterOneToItsEndAndComesBackToChapterTwo) {
    driver_->Advance(3);
    ASSERT_TRUE(driver_->Tap("READ"));
    driver_->Advance(1);
    ASSERT_TRUE(driver_->TextVisible("Chapter 1: The Letter"));
    ASSERT_TRUE(driver_->Tap("PLAY"));
    driver_->Advance(4);  // the chapter loads behind the loading screen, its start block 2 s later
    EXPECT_EQ(driver_->GetEngine().Scenes().ActiveSceneName(), "S1B1C1");
    EXPECT_EQ(ProgressFile().gameManagerData._keysData, 2);  // one key for a new chapter
    ASSERT_TRUE(journey::MeetTheMirror(*driver_, "Mira"));  // the look as it comes, and the name

    ASSERT_TRUE(TapUntilShown("Open it right away"));
    EXPECT_TRUE(Said("What should Mira do with the letter?"));
    ASSERT_TRUE(driver_->Tap("Open it right away"));
    driver_->Advance(1.5);
    ASSERT_TRUE(TapUntilShown("Look closer"));
    ASSERT_TRUE(driver_->Tap("Look closer"));  // the premium choice: 5 gems
    driver_->Advance(1.5);
    ASSERT_TRUE(TapUntilShown("Ask Silas about the lighthouse"));
    ASSERT_TRUE(driver_->Tap("Ask Silas about the lighthouse"));
    driver_->Advance(1.5);
    ASSERT_TRUE(TapUntilShown("GO AS I AM"));  // no new hairstyle for the night
    ASSERT_TRUE(driver_->Tap("GO AS I AM"));
    driver_->Advance(1);
    for (int i = 0; i < 40 && driver_->GetEngine().Scenes().ActiveSceneName() != "CatalogScene"; ++i) {
        driver_->TapScreen();
        driver_->Advance(1.5);
    }
    driver_->Advance(3);

    EXPECT_TRUE(Said("Midnight, then."));
    EXPECT_EQ(driver_->GetEngine().Scenes().ActiveSceneName(), "CatalogScene");
    EXPECT_TRUE(driver_->TextVisible("Chapter 2: The Station"));
    auto data = ProgressFile();
    ASSERT_FALSE(data._storyDatas.empty());
    EXPECT_EQ(data._storyDatas[0]._bookDatas[0]._currentChapterIndex, 1);
    EXPECT_TRUE(data.gameManagerData._isChapterEnd);
    EXPECT_EQ(data.gameManagerData._gemsData, 15);

    // The book panel opens with the feedback popup: submit is locked until a rating is chosen.
    ASSERT_TRUE(driver_->IsShown("ChapterFeedbackPopup"));
    EXPECT_TRUE(driver_->TextVisible("How was this chapter?"));
    EXPECT_FALSE(driver_->Tap("FeedbackSubmitButton"));
    ASSERT_TRUE(driver_->Tap("RatingButton4"));
    ASSERT_TRUE(driver_->Tap("FeedbackInput"));
    driver_->Type("Loved it");
    driver_->Submit();
    ASSERT_TRUE(driver_->Tap("SUBMIT"));
    EXPECT_FALSE(driver_->Tap("SUBMIT"));  // one reward per feedback
    driver_->Advance(1);
    EXPECT_FALSE(driver_->IsShown("ChapterFeedbackPopup"));
    EXPECT_FALSE(driver_->IsShown("ChapterEndPopup"));
    EXPECT_TRUE(driver_->TextVisible("20"));  // 15 gems and the 5 of the feedback reward
    const std::string events = engine::ReadText(folder_ / engine::kAnalyticsEventsFileName).value_or("");
    EXPECT_NE(events.find(R"({"event":"CustomerFeedBack","params":{"ChapterID":"Chapter 1: The Letter",)"
                          R"("FeedBackValue":"4","CustomerFeedbackText":"Loved it"}})"),
              std::string::npos)
        << events;

    driver_->Restart();
    driver_->Advance(3);
    ASSERT_TRUE(driver_->Tap("READ"));
    driver_->Advance(1);
    EXPECT_TRUE(driver_->TextVisible("Chapter 2: The Station"));
    EXPECT_TRUE(driver_->TextVisible("20"));  // the gems on the HUD, rewarded and saved on quit
    EXPECT_EQ(ProgressFile().gameManagerData._keysData, 2);
}

}  // namespace
}  // namespace game
