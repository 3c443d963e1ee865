// A book that grows a chapter after the player finished it, headless on a copy of the real
// content: five chapters complete in the progress file, a sixth added to the catalogue and its
// story written; the new card offers PLAY at once, a key opens it and it plays, with no book
// restart, and the progress file then knows six chapters with the first five still complete.
#include <stdlib.h>

#include <gtest/gtest.h>

#include "e2e/journey_fixture.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "content/game_boot.h"
#include "e2e/crafted_progress.h"
#include "e2e/customization_journey_steps.h"
#include "e2e/premium_journey_steps.h"
#include "engine/analytics_service.h"
#include "engine/boot.h"
#include "engine/files.h"
#include "engine/headless/headless_driver.h"
#include "engine/log.h"

namespace game {
namespace {

namespace fs = std::filesystem;

constexpr const char* kChapterSix = R"(characters: Player, Theo
start: Start
var playerName = "Mira" public

== Start #10
save Start start #1
book load S1B1 #2
The second envelope is still on the doormat. #3
Theo: Open it, {$playerName}. #4
-> Inside #5

== Inside #11
save Inside #6
Inside, a map of the harbour and a single word: Tomorrow. #7
)";

class NewChapterAfterFinishedBook : public journey::EditedContentJourney {
protected:
    NewChapterAfterFinishedBook() : EditedContentJourney("new-chapter") {}

    // The update: chapter 6 in the catalogue, after chapter 5, and its story (in place of the
    // shipped chapter 6: the progress file below was written when the book had five).
    void AddChapterSix() {
        const fs::path catalogFile = content_ / "catalog.json";
        nlohmann::ordered_json catalog = nlohmann::ordered_json::parse(engine::ReadText(catalogFile).value_or("{}"));
        auto& chapters = catalog["_stories"][0]["_books"][0]["_chapters"];
        while (chapters.size() > 5) chapters.erase(chapters.size() - 1);
        nlohmann::ordered_json six = chapters.back();
        six["_chapterName"] = "Chapter 6: The Second Letter";
        six["_chapterDescription"] = "A different hand entirely.";
        six["_sceneName"] = "S1B1C6";
        six["_flowchartSaveKey"] = "S1B1C6_save";
        six["_chapterStatus"] = "Locked";
        chapters.push_back(six);
        ASSERT_TRUE(engine::WriteText(catalogFile, catalog.dump(4)));
        ASSERT_TRUE(engine::WriteText(content_ / "chapters" / "S1B1C6.story", kChapterSix));
    }
    bool Said(const std::string& line) const {
        const auto& entries = driver_->TranscriptEntries();
        return std::any_of(entries.begin(), entries.end(), [&](const auto& e) { return engine::FormatTranscriptEntry(e) == line; });
    }
};

TEST_F(NewChapterAfterFinishedBook, TheNewChapterPlaysWithoutABookRestart) {
    journey::WriteProgressAtChapter(data_, 5, "Ava");  // chapters 1 to 5 complete
    AddChapterSix();
    Start();
    driver_->Advance(3);
    ASSERT_TRUE(driver_->Tap("READ"));
    driver_->Advance(1);
    EXPECT_TRUE(driver_->TextVisible("Chapter 6: The Second Letter"));
    EXPECT_FALSE(driver_->TextVisible("Finish the previous chapter to unlock"));
    const int keys = journey::ReadProgress(data_).gameManagerData._keysData;
    ASSERT_TRUE(driver_->Tap("PLAY"));
    driver_->Advance(4);
    ASSERT_EQ(journey::ActiveScene(*driver_), "S1B1C6");
    ASSERT_TRUE(journey::TapStoryUntilShown(*driver_, "Inside, a map of the harbour"));
    EXPECT_TRUE(Said("The second envelope is still on the doormat."));
    EXPECT_TRUE(Said("Theo: Open it, Ava."));  // the book's variables came along
    EXPECT_EQ(journey::ReadProgress(data_).gameManagerData._keysData, keys - 1);  // a new chapter costs a key

    const PlayerData progress = journey::ReadProgress(data_);
    ASSERT_FALSE(progress._storyDatas.empty());
    const BookData& book = progress._storyDatas[0]._bookDatas[0];
    EXPECT_EQ(book._currentChapterIndex, 5);
    ASSERT_EQ(book._chapterData.size(), 6u);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(book._chapterData[static_cast<std::size_t>(k)]._chapterStatus, "Complete") << k;
}

}  // namespace
}  // namespace game
