// The save system: save points into the history, slots on disk, resuming in a fresh engine,
// damaged slots, refused keys, positions that no longer exist, and the save menu.
#include "flowchart/save_manager.h"

#include <fstream>

#include <gtest/gtest.h>

#include "engine/files.h"
#include "flowchart/block.h"
#include "flowchart/save_history.h"
#include "flowchart/save_menu.h"
#include "flowchart/save_point.h"
#include "flowchart/save_point_data.h"
#include "story_fixture.h"

namespace story_test {
namespace {

namespace fs = std::filesystem;
using flowchart::SaveHistory;

std::vector<std::string> FolderEntries(const fs::path& folder) {
    std::vector<std::string> names;
    if (!fs::exists(folder)) return names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

Hold& HoldOf(flowchart::Flowchart& f) { return static_cast<Hold&>(*f.FindBlock("Middle")->CommandAt(3)); }

TEST_F(StoryTest, ASaveResumesInAFreshEngineAtItsSavePointWithItsVariables) {
    // First run: the save manager starts the story at its start point on the first frame.
    Boot("save_story.json", true);
    EXPECT_EQ(Transcript(), (std::vector<std::string>{"chapter begins@0.02", "heard met_mira@0.02",
                                                      "after the save point, Mira@0.02"}));
    ASSERT_EQ(SaveHistory::Instance().NumSavePoints(), 2u);
    EXPECT_EQ(SaveHistory::Instance().LatestSavePoint()->savePointDescription, "Met Mira");
    ASSERT_TRUE(Manager()->Save("chapter_1"));
    EXPECT_TRUE(Manager()->SaveDataExists("chapter_1"));
    EXPECT_EQ(FolderEntries(dataFolder / "saves"), std::vector<std::string>{"chapter_1.json"});

    // Second run on the same data folder: a new engine, an empty history.
    Boot("save_story.json", true);
    EXPECT_EQ(SaveHistory::Instance().NumSavePoints(), 2u);  // the start point ran again
    flowchart->SetStringVariable("playerName", "Changed");
    flowchart->SetBooleanVariable("metMira", false);
    flowchart->SetFloatVariable("trust", 0.9f);
    Transcript().clear();

    ASSERT_TRUE(Manager()->Load("chapter_1"));
    EXPECT_EQ(Transcript(), (std::vector<std::string>{"after the save point, Mira@0.02", "heard met_mira@0.02"}));
    EXPECT_EQ(flowchart->GetStringVariable("playerName"), "Mira");
    EXPECT_TRUE(flowchart->GetBooleanVariable("metMira"));
    EXPECT_EQ(flowchart->GetFloatVariable("trust"), 0.1f);  // single precision survives the file exactly
    EXPECT_EQ(flowchart->GetVariable("companion")->ObjectValue().GetGameObject(), engine->Find("Story"));
    EXPECT_EQ(SaveHistory::Instance().NumSavePoints(), 2u);  // the loaded history; resuming adds nothing
    auto* middle = flowchart->FindBlock("Middle");
    EXPECT_EQ(middle->ActiveCommandIndex(), 3);  // at the Hold after the save point
    EXPECT_EQ(middle->ExecutionCount(), 1);      // as saved: a resumed run is not a new run

    HoldOf(*flowchart).Release();
    EXPECT_EQ(Transcript().back(), "end@0.02");
}

TEST_F(StoryTest, ADamagedSlotIsMovedAsideAndTreatedAsAbsent) {
    Boot("save_story.json", true);
    fs::create_directories(dataFolder / "saves");
    std::ofstream(dataFolder / "saves" / "broken.json") << R"({"version": 1, "savePoints": [{"position": 3}]})";
    engine::log::Capture log;
    EXPECT_FALSE(Manager()->Load("broken"));
    EXPECT_TRUE(log.Has(engine::log::Level::Error, "save slot \"broken\" cannot be read"));
    EXPECT_FALSE(Manager()->SaveDataExists("broken"));
    const auto entries = FolderEntries(dataFolder / "saves");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].rfind("broken.json.damaged-", 0), 0u) << entries[0];
    // The story the player was in goes on untouched.
    EXPECT_TRUE(flowchart->FindBlock("Middle")->IsExecuting());
}

TEST_F(StoryTest, ASlotFromANewerVersionIsLeftAlone) {
    Boot("save_story.json", true);
    fs::create_directories(dataFolder / "saves");
    std::ofstream(dataFolder / "saves" / "future.json") << R"({"version": 7, "savePoints": []})";
    engine::log::Capture log;
    EXPECT_FALSE(Manager()->Load("future"));
    EXPECT_TRUE(log.Has(engine::log::Level::Error, "newer version"));
    EXPECT_TRUE(Manager()->SaveDataExists("future"));
}

TEST_F(StoryTest, KeysThatCouldLeaveTheSaveFolderAreRefused) {
    Boot("save_story.json", true);
    for (const char* key : {"", "..", "../outside", "a/b", "a\\b", "/etc/passwd", "line\nbreak"}) {
        engine::log::Capture log;
        EXPECT_FALSE(Manager()->Save(key)) << key;
        EXPECT_FALSE(Manager()->Load(key)) << key;
        EXPECT_FALSE(Manager()->SaveDataExists(key)) << key;
        EXPECT_FALSE(Manager()->Delete(key)) << key;
        EXPECT_TRUE(log.Has(engine::log::Level::Error, "is refused")) << key;
    }
    EXPECT_EQ(FolderEntries(dataFolder), std::vector<std::string>{});
}

TEST_F(StoryTest, DeleteAndClearHistory) {
    Boot("save_story.json", true);
    ASSERT_TRUE(Manager()->Save("slot"));
    EXPECT_TRUE(Manager()->Delete("slot"));
    EXPECT_FALSE(Manager()->SaveDataExists("slot"));
    EXPECT_TRUE(Manager()->Delete("slot"));  // already gone
    Manager()->ClearHistory();
    EXPECT_EQ(Manager()->NumSavePoints(), 0u);
}

// A chapter edited after a save: the saved place is gone, the save point's key or the start
// point is used instead, with a warning.
TEST_F(StoryTest, APositionThatNoLongerExistsFallsBackToTheNearestSavePoint) {
    Boot("save_story.json", true);
    const flowchart::SavePointData saved = *SaveHistory::Instance().LatestSavePoint();
    struct Case {
        const char* block;
        const char* key;
        const char* want;  // the first transcript line after the restore
    };
    const Case kCases[] = {
        {"Middle", "met_mira", "after the save point, Mira@0.02"},   // the place still exists
        {"Renamed", "met_mira", "after the save point, Mira@0.02"},  // found by its key
        {"Renamed", "gone_key", "chapter begins@0.02"},              // the start point
    };
    for (const Case& c : kCases) {
        flowchart::SavePointData data = saved;
        data.position.block = c.block;
        data.savePointKey = c.key;
        Transcript().clear();
        engine::log::Capture log;
        EXPECT_TRUE(flowchart::RestoreSavePoint(*engine, data)) << c.block << " " << c.key;
        ASSERT_FALSE(Transcript().empty());
        EXPECT_EQ(Transcript().front(), c.want);
        EXPECT_EQ(log.Count(engine::log::Level::Warning) > 0, std::string(c.block) != "Middle") << log.Text();
    }
}

// What a save keeps for a resume after the chapter is edited: the block's id, the chapter's
// content version, and the save points passed before it, newest first; the start point (and a
// save point reached again) begins the way afresh.
TEST_F(StoryTest, ASaveKeepsItsBlocksIdAndTheSavePointsPassedBeforeIt) {
    Boot("save_story.json", true);
    const flowchart::SavePointData* start = &SaveHistory::Instance().SavePoints().front();
    EXPECT_TRUE(start->earlier.empty());
    const flowchart::SavePointData latest = *SaveHistory::Instance().LatestSavePoint();
    EXPECT_EQ(latest.position.blockItemId, flowchart->FindBlock("Middle")->ItemId());
    EXPECT_GE(latest.position.blockItemId, 0);
    EXPECT_FALSE(latest.contentVersion.empty());
    ASSERT_EQ(latest.earlier.size(), 1u);
    EXPECT_EQ(latest.earlier[0].savePointKey, "start");
    EXPECT_EQ(latest.earlier[0].position.commandItemId, 1);

    // The story begun again: its start point has no way behind it.
    HoldOf(*flowchart).Release();
    ASSERT_TRUE(Manager()->ExecuteStartBlock());
    EXPECT_EQ(SaveHistory::Instance().SavePoints()[2].savePointKey, "start");
    EXPECT_TRUE(SaveHistory::Instance().SavePoints()[2].earlier.empty());
    EXPECT_EQ(SaveHistory::Instance().LatestSavePoint()->earlier.size(), 1u);

    // The saved save point gone: the earlier one it passed, then the start point.
    flowchart::SavePointData gone = latest;
    gone.savePointKey = "gone_key";
    gone.earlier = {{"met_mira", latest.position}};
    Transcript().clear();
    engine::log::Capture log;
    EXPECT_TRUE(flowchart::RestoreSavePoint(*engine, gone));
    ASSERT_FALSE(Transcript().empty());
    EXPECT_EQ(Transcript().front(), "after the save point, Mira@0.02");
    EXPECT_TRUE(log.Has(engine::log::Level::Warning, "resuming at the earlier save point 'met_mira' in block 'Middle'"))
        << log.Text();
}

TEST_F(StoryTest, SavePointLoadedHandlersAnswerTheirKeysOnly) {
    Boot("save_story.json", true);
    Transcript().clear();
    flowchart::SavePointLoaded::NotifyEventHandlers(*engine, "start");
    EXPECT_TRUE(Transcript().empty());
    flowchart::SavePointLoaded::NotifyEventHandlers(*engine, "met_mira");
    EXPECT_EQ(Transcript(), std::vector<std::string>{"heard met_mira@0.02"});
}

TEST_F(StoryTest, TheSaveMenuAutoSavesAndRestartsFromTheStartScene) {
    Boot("save_story.json", true);
    auto& menuObject = engine->Scenes().ActiveScene()->CreateObject("SaveMenu");
    auto& menu = menuObject.AddComponent<flowchart::SaveMenu>();
    menu.saveDataKey = "auto";
    menu.autoSave = true;
    menu.restartDeletesSave = true;
    Manager()->startScene = "Story";

    // A new save point writes the slot at once.
    auto& block = flowchart->AddBlock("Later");
    auto& point = block.Add<flowchart::SavePoint>();
    point.savePointKey = "later";
    flowchart->ExecuteBlock(block);
    ASSERT_TRUE(Manager()->SaveDataExists("auto"));
    EXPECT_NE(engine::ReadText(dataFolder / "saves" / "auto.json")->find("\"later\""), std::string::npos);

    // Buttons reach the menu through its operations.
    EXPECT_TRUE(flowchart::OperationTarget::CallOn(menuObject, "Restart"));
    EXPECT_FALSE(Manager()->SaveDataExists("auto"));
    EXPECT_EQ(Manager()->NumSavePoints(), 0u);
    engine->Frame(engine::Engine::kStepSeconds);  // the start scene loads again
    EXPECT_NE(engine->Find("Story"), nullptr);
    EXPECT_EQ(engine->Find("SaveMenu"), nullptr);
}

TEST_F(StoryTest, RestartWithoutAStartSceneLoadsNothing) {
    Boot("save_story.json", true);
    auto& menu = engine->Scenes().ActiveScene()->CreateObject("SaveMenu").AddComponent<flowchart::SaveMenu>();
    engine::log::Capture log;
    menu.Restart();
    EXPECT_TRUE(log.Has(engine::log::Level::Error, "No start scene specified"));
    EXPECT_GT(Manager()->NumSavePoints(), 0u);
}

}  // namespace
}  // namespace story_test
