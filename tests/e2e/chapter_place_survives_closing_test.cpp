// The place in a chapter outlives the process, headless on the real content: a new player plays
// chapter 1 past its mirror, a premium choice and two more save points, the game is closed without
// its quit hooks (as a kill or a crash leaves it), and RESUME in the next run goes on at the last
// save point reached, with the name, the choices, the portraits, the background and the music, at
// no extra cost.
#include <gtest/gtest.h>

#include "e2e/customization_journey_steps.h"
#include "e2e/journey_fixture.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "content/chapter_scene.h"
#include "core/player_data.h"
#include "engine/audio_source.h"
#include "engine/files.h"
#include "engine/game_object.h"
#include "engine/json_record.h"
#include "engine/object.h"
#include "flowchart/flowchart.h"
#include "flowchart/music_manager.h"
#include "flowchart/save_history.h"

namespace game {
namespace {

namespace fs = std::filesystem;

class ChapterPlaceSurvivesClosing : public journey::GameJourney {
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
    // The dialogue lines written since `from`, in order.
    std::vector<std::string> LinesSince(std::size_t from) const {
        std::vector<std::string> lines;
        const auto& entries = driver_->TranscriptEntries();
        for (std::size_t i = from; i < entries.size(); ++i)
            if (entries[i].kind == engine::TranscriptKind::Line) lines.push_back(entries[i].text);
        return lines;
    }
    PlayerData ProgressFile() const {
        PlayerData data;
        auto text = engine::ReadText(folder_ / "PlayerData.json");
        EXPECT_TRUE(text && engine::json::Read(*text, data));
        return data;
    }
    std::string LatestInSlot() const {
        flowchart::SaveHistoryData data;
        auto text = engine::ReadText(folder_ / "saves" / "S1B1C1_save.json");
        if (!text || !engine::json::Read(*text, data) || data.savePoints.empty()) return {};
        return data.savePoints.back().savePointKey;
    }
    flowchart::Flowchart& Chapter() {
        engine::GameObject* object = driver_->GetEngine().Find(kChapterFlowchartObject);
        flowchart::Flowchart* chart = object ? object->GetComponent<flowchart::Flowchart>() : nullptr;
        EXPECT_NE(chart, nullptr);
        return *chart;
    }
};

TEST_F(ChapterPlaceSurvivesClosing, ResumeAfterAKillGoesOnAtTheLastSavePointWithItsStateAndCostsNothing) {
    driver_->Advance(3);
    ASSERT_TRUE(driver_->Tap("READ"));
    driver_->Advance(1);
    ASSERT_TRUE(driver_->Tap("PLAY"));
    driver_->Advance(4);
    ASSERT_TRUE(journey::MeetTheMirror(*driver_, "Robin"));
    ASSERT_TRUE(TapUntilShown("Open it right away"));
    ASSERT_TRUE(driver_->Tap("Open it right away"));
    driver_->Advance(1.5);
    ASSERT_TRUE(TapUntilShown("Look closer"));
    ASSERT_TRUE(driver_->Tap("Look closer"));  // the premium choice: 5 of the 20 gems
    driver_->Advance(1.5);
    // The first line after the "Customers" save point: it is the last one reached.
    ASSERT_TRUE(TapUntilShown("By nine the rain has eased"));
    driver_->TapScreen();
    driver_->Advance(2);
    EXPECT_EQ(LatestInSlot(), "Customers");  // on disk as the save point was reached
    const PlayerData beforeKill = ProgressFile();
    EXPECT_EQ(beforeKill.gameManagerData._gemsData, 15);
    EXPECT_EQ(beforeKill.gameManagerData._keysData, 2);

    KillAndStartAgain();
    driver_->Advance(3);
    ASSERT_TRUE(driver_->Tap("READ"));
    driver_->Advance(1);
    const std::size_t resumedFrom = driver_->TranscriptEntries().size();
    ASSERT_TRUE(driver_->Tap("RESUME"));
    driver_->Advance(4);
    ASSERT_EQ(driver_->GetEngine().Scenes().ActiveSceneName(), "S1B1C1");

    // The story stands at the save point: its first line, no mirror and no naming again.
    const std::vector<std::string> lines = LinesSince(resumedFrom);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "By nine the rain has eased, and the queue is out of the door.");
    EXPECT_EQ(std::count(lines.begin(), lines.end(),
                         "Rain drummed on the bakery windows before the ovens were even warm."),
              0);
    EXPECT_FALSE(driver_->TextVisible("CHOOSE TONE"));
    EXPECT_FALSE(driver_->TextVisible("What is your name?"));
    // The variables as they were there: the name and the choices made.
    EXPECT_EQ(Chapter().GetStringVariable("playerName"), "Robin");
    EXPECT_TRUE(Chapter().GetBooleanVariable("theoTold"));
    EXPECT_TRUE(Chapter().GetBooleanVariable("sawPhoto"));
    EXPECT_EQ(Chapter().GetIntegerVariable("clues"), 1);
    // The scene as it was there: the bakery, the baker on the stage, the chapter's music.
    EXPECT_TRUE(driver_->IsShown("story_bg_bakery"));
    engine::GameObject* portraits = driver_->GetEngine().Find("Portraits");
    ASSERT_NE(portraits, nullptr);
    engine::GameObject* baker = portraits->Find("Robin");  // the portrait bears the player's name
    ASSERT_NE(baker, nullptr);
    EXPECT_TRUE(baker->ActiveInHierarchy());
    EXPECT_FALSE(driver_->IsShown("story_bg_harbour"));
    flowchart::MusicManager* music = flowchart::MusicManager::Find(driver_->GetEngine());
    ASSERT_NE(music, nullptr);
    ASSERT_NE(music->MusicSource(), nullptr);
    EXPECT_TRUE(music->MusicSource()->IsPlaying());
    // Resuming is free, and the premium choice stays paid once.
    EXPECT_EQ(ProgressFile().gameManagerData._keysData, 2);
    EXPECT_EQ(ProgressFile().gameManagerData._gemsData, 15);

    // The chapter plays on to its end from there, at no further cost.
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
    ASSERT_EQ(driver_->GetEngine().Scenes().ActiveSceneName(), "CatalogScene");
    const PlayerData done = ProgressFile();
    ASSERT_FALSE(done._storyDatas.empty());
    EXPECT_EQ(done._storyDatas[0]._bookDatas[0]._currentChapterIndex, 1);
    EXPECT_EQ(done.gameManagerData._gemsData, 15);
    EXPECT_EQ(done.gameManagerData._keysData, 2);
}

}  // namespace
}  // namespace game
