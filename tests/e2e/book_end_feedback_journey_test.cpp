// The end of the first book as a returning player meets it, headless on the real content: the
// feedback after each chapter names the chapter just read, and the book's last chapter is
// followed by the "To be continued" popup, which no earlier chapter opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/player_data.h"
#include "core/progress_file_text.h"
#include "e2e/customization_journey_steps.h"
#include "e2e/events_file.h"
#include "e2e/journey_fixture.h"
#include "engine/analytics_service.h"
#include "engine/files.h"
#include "engine/json_record.h"

namespace game {
namespace {

constexpr int kChapters = 6;

class BookEndFeedback : public journey::GameJourney {
protected:
    // A player who has read the book up to `current` (the next chapter to play, from 0), with no
    // chapter in progress and keys to spare, starting the game on the book panel.
    void ProgressUpTo(int current) {
        if (auto* analytics = driver_->GetEngine().Service<engine::AnalyticsService>())
            analytics->WaitForDependencyCheck();
        driver_.reset();
        PlayerData data;
        auto golden = engine::ReadText(STORY_TEST_DATA "/player_data_new.json");
        ASSERT_TRUE(golden && engine::json::Read(*golden, data));
        BookData& book = data._storyDatas.emplace_back()._bookDatas.emplace_back();
        data._storyDatas[0]._storyName = "Harbour Lights";
        book._currentChapterIndex = current;
        book._chapterData.resize(kChapters);
        data.gameManagerData._keysData = 3;
        data.gameManagerData._isChapterEnd = true;
        data.gameManagerData._playerName = "Mira";
        ASSERT_TRUE(engine::WriteAtomic(folder_ / "PlayerData.json", WriteProgressFileText(data)));
        driver_ = std::make_unique<engine::HeadlessDriver>(journey::BootRealGame, folder_, std::chrono::system_clock::now());
        driver_->Advance(3);
        ASSERT_TRUE(driver_->Tap("READ"));
        driver_->Advance(1);
    }

    std::string ActiveScene() { return driver_->GetEngine().Scenes().ActiveSceneName(); }

    // From the book panel: plays the current chapter, taking `choices` in order, back to the
    // catalogue, where the feedback popup greets the finished chapter.
    void PlayChapter(std::initializer_list<const char*> choices) {
        ASSERT_TRUE(driver_->Tap("PLAY"));
        driver_->Advance(4);
        ASSERT_NE(ActiveScene(), "CatalogScene");
        for (const char* choice : choices) {
            ASSERT_TRUE(journey::TapStoryUntilShown(*driver_, choice)) << "the choice '" << choice << "' never showed";
            ASSERT_TRUE(driver_->Tap(choice));
            driver_->Advance(1.5);
        }
        for (int i = 0; i < 80 && ActiveScene() != "CatalogScene"; ++i) {
            driver_->TapScreen();
            driver_->Advance(1.5);
        }
        driver_->Advance(3);
        ASSERT_EQ(ActiveScene(), "CatalogScene");
        ASSERT_TRUE(driver_->IsShown("ChapterFeedbackPopup"));
    }

    void RateAndSubmit() {
        ASSERT_TRUE(driver_->Tap("RatingButton3"));
        ASSERT_TRUE(driver_->Tap("SUBMIT"));
        driver_->Advance(1);
    }

    std::vector<std::string> RatedChapters() const {
        std::vector<std::string> names;
        for (const auto& event : journey::ReadEvents(folder_))
            if (event["event"] == "CustomerFeedBack") names.push_back(event["params"]["ChapterID"]);
        return names;
    }
};

TEST_F(BookEndFeedback, FeedbackNamesEachChapterJustRead) {
    ProgressUpTo(3);
    PlayChapter({"Tell Theo to mind the shop", "Appeal to his heart", "Take his word for it", "GO AS I AM",
                 "Tell them about Mum"});
    RateAndSubmit();
    EXPECT_FALSE(driver_->IsShown("ChapterEndPopup"));  // chapter 5 is still to come
    PlayChapter({"GO AS I AM", "Run for the cliff path", "Stay with Mum at the lens", "Ask him why he came",
                 "Let Mum decide in her time"});
    RateAndSubmit();
    EXPECT_FALSE(driver_->IsShown("ChapterEndPopup"));  // nor chapter 5: chapter 6 closes the book
    EXPECT_EQ(RatedChapters(), (std::vector<std::string>{"Chapter 4: The Harbour Board", "Chapter 5: Harbour Lights"}));
}

TEST_F(BookEndFeedback, TheBooksLastChapterEndsWithToBeContinued) {
    ProgressUpTo(kChapters - 1);
    PlayChapter({"Read it aloud to them", "Stand beside Silas", "GO AS I AM", "Light the lamp for all three",
                 "Take the keeper's key"});
    ASSERT_TRUE(driver_->Tap("FeedbackCloseButton"));
    driver_->Advance(1);
    EXPECT_FALSE(driver_->IsShown("ChapterFeedbackPopup"));
    ASSERT_TRUE(driver_->IsShown("ChapterEndPopup"));
    EXPECT_TRUE(driver_->TextVisible("To be continued"));
    ASSERT_TRUE(driver_->Tap("ChapterEndOkButton"));
    driver_->Advance(1);
    EXPECT_FALSE(driver_->IsShown("ChapterEndPopup"));
    EXPECT_TRUE(driver_->IsShown("BookPanel"));
}

}  // namespace
}  // namespace game
