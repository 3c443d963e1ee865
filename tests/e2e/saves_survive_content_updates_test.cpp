// A player's saved place survives an update of the chapter they are in, headless on a copy of the
// real content: a new player plays chapter 1 past four save points and the process ends; the
// update adds lines around a save point, renames its block and removes the save point the player
// stood at; RESUME goes on at the nearest earlier save point the player had passed, with the
// chapter's and the book's variables, the gems and the paid choice as they were. A slot written
// before saves kept ids still resumes where it was.
#include <stdlib.h>

#include <gtest/gtest.h>

#include "e2e/journey_fixture.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/chapter_scene.h"
#include "content/game_boot.h"
#include "e2e/customization_journey_steps.h"
#include "e2e/premium_journey_steps.h"
#include "engine/analytics_service.h"
#include "engine/boot.h"
#include "engine/files.h"
#include "engine/game_object.h"
#include "engine/headless/headless_driver.h"
#include "engine/log.h"
#include "flowchart/flowchart.h"

namespace game {
namespace {

namespace fs = std::filesystem;

class SavesSurviveContentUpdates : public journey::EditedContentJourney {
protected:
    SavesSurviveContentUpdates() : EditedContentJourney("saves-update") {}

    void SetUp() override {
        EditedContentJourney::SetUp();
        chapterFile_ = content_ / "chapters" / "S1B1C1.story";
        original_ = engine::ReadText(chapterFile_).value_or("");
    }

    std::vector<std::string> LinesSince(std::size_t from) const {
        std::vector<std::string> lines;
        const auto& entries = driver_->TranscriptEntries();
        for (std::size_t i = from; i < entries.size(); ++i)
            if (entries[i].kind == engine::TranscriptKind::Line) lines.push_back(entries[i].text);
        return lines;
    }
    flowchart::Flowchart& Chapter() {
        engine::GameObject* object = driver_->GetEngine().Find(kChapterFlowchartObject);
        flowchart::Flowchart* chart = object ? object->GetComponent<flowchart::Flowchart>() : nullptr;
        EXPECT_NE(chart, nullptr);
        return *chart;
    }
    // RESUME from the book panel; the transcript's length before it.
    std::size_t Resume() {
        driver_->Advance(3);
        EXPECT_TRUE(driver_->Tap("READ"));
        driver_->Advance(1);
        const std::size_t from = driver_->TranscriptEntries().size();
        EXPECT_TRUE(driver_->Tap("RESUME"));
        driver_->Advance(4);
        EXPECT_EQ(journey::ActiveScene(*driver_), "S1B1C1");
        return from;
    }

    fs::path chapterFile_;
    std::string original_;
};

TEST_F(SavesSurviveContentUpdates, AResumeWhoseSavePointIsGoneGoesOnAtTheNearestEarlierOneWithNothingLost) {
    // A new player: the mirror, the letter opened with Theo, the photograph paid for (5 of the 20
    // gems), and on past the "Customers" save point; then the process ends.
    Start();
    ASSERT_TRUE(journey::EnterChapter(*driver_, "PLAY", "S1B1C1"));
    ASSERT_TRUE(journey::MeetTheMirror(*driver_, "Robin"));
    ASSERT_TRUE(journey::TapStoryUntilShown(*driver_, "Open it right away"));
    ASSERT_TRUE(journey::TapAndWait(*driver_, "Open it right away"));
    ASSERT_TRUE(journey::TapStoryUntilShown(*driver_, "Look closer"));
    ASSERT_TRUE(journey::TapAndWait(*driver_, "Look closer"));
    ASSERT_TRUE(journey::TapStoryUntilShown(*driver_, "By nine the rain has eased"));
    driver_->TapScreen();
    driver_->Advance(2);
    Stop();
    const int gems = journey::ReadProgress(data_).gameManagerData._gemsData;
    const int keys = journey::ReadProgress(data_).gameManagerData._keysData;
    EXPECT_EQ(gems, 15);
    const auto book = engine::ReadText(data_ / "BookSaves" / "S1B1.json");
    ASSERT_TRUE(book);
    const fs::path played = root_ / "played";
    fs::copy(data_, played, fs::copy_options::recursive);

    // The update: a line before and one after the "Sketch" save point, its block renamed
    // "Letter", and the "Customers" save point the player stands at taken out.
    std::string edited = original_;
    journey::ReplaceAll(edited, "save Sketch #2\n", "The oven door creaks.\nsave Sketch #2\nThe kitchen clock ticks.\n");
    journey::ReplaceAll(edited, "== Sketch #288", "== Letter #288");
    journey::ReplaceAll(edited, "-> Sketch ", "-> Letter ");
    journey::ReplaceAll(edited, "save Customers #4\n", "");
    ASSERT_TRUE(engine::WriteText(chapterFile_, edited));

    Start();
    engine::log::Capture log;
    const std::size_t from = Resume();
    const std::vector<std::string> lines = LinesSince(from);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "The kitchen clock ticks.");  // right after the earlier save point
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "The oven door creaks."), 0);
    EXPECT_TRUE(log.Has(engine::log::Level::Warning,
                        "save point 'Customers' (block 'Customers' command #4 of flowchart 'Flowchart') is no longer "
                        "in the chapter; resuming at the earlier save point 'Sketch' in block 'Letter'"))
        << log.Text();
    // Nothing the player had is lost: the chapter's variables as they were at "Customers", the
    // book's save, the gems and keys.
    EXPECT_EQ(Chapter().GetStringVariable("playerName"), "Robin");
    EXPECT_TRUE(Chapter().GetBooleanVariable("theoTold"));
    EXPECT_TRUE(Chapter().GetBooleanVariable("sawPhoto"));
    EXPECT_EQ(Chapter().GetIntegerVariable("clues"), 1);
    EXPECT_EQ(engine::ReadText(data_ / "BookSaves" / "S1B1.json"), book);
    EXPECT_EQ(journey::Gems(), gems);
    EXPECT_EQ(journey::ReadProgress(data_).gameManagerData._keysData, keys);
    // The photograph met again is already paid for, though its block has a new name.
    ASSERT_TRUE(journey::TapStoryUntilShown(*driver_, "Look closer"));
    EXPECT_FALSE(journey::BadgeShown(*driver_, "Option1"));
    ASSERT_TRUE(journey::TapAndWait(*driver_, "Look closer"));
    EXPECT_EQ(journey::Gems(), gems);
    Stop();

    // A slot as the game wrote it before saves kept ids (the position's block name and command
    // id only) resumes at its save point in the chapter it was written with.
    ASSERT_TRUE(engine::WriteText(chapterFile_, original_));
    fs::remove_all(data_);
    fs::copy(played, data_, fs::copy_options::recursive);
    const fs::path slot = data_ / "saves" / "S1B1C1_save.json";
    nlohmann::ordered_json old = nlohmann::ordered_json::parse(engine::ReadText(slot).value_or("{}"));
    ASSERT_FALSE(old["savePoints"].empty());
    for (auto& point : old["savePoints"]) {
        point.erase("contentVersion");
        point.erase("earlier");
        point["position"].erase("blockItemId");
    }
    ASSERT_TRUE(engine::WriteText(slot, old.dump(4)));
    Start();
    const std::size_t again = Resume();
    const std::vector<std::string> resumed = LinesSince(again);
    ASSERT_FALSE(resumed.empty());
    EXPECT_EQ(resumed.front(), "By nine the rain has eased, and the queue is out of the door.");
    EXPECT_EQ(Chapter().GetIntegerVariable("clues"), 1);
}

}  // namespace
}  // namespace game
