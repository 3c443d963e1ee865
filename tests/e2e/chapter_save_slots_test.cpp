// A player's journey through one chapter's save slot, headless on the real catalogue scene: the
// chapter starts 2 s after it loads, leaving it through the back key and coming back resumes at
// the third save point, a book restart starts it over, and a chapter in progress resumes its slot
// in the next process.
#include <stdlib.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/game_boot.h"
#include "core/catalog.h"
#include "core/chapter_save_manager.h"
#include "core/game_manager.h"
#include "core/player_data_manager.h"
#include "core/save_data_new.h"
#include "core/save_menu_new.h"
#include "core/story_scene_fixture.h"
#include "engine/analytics_service.h"
#include "engine/boot.h"
#include "engine/files.h"
#include "engine/input.h"
#include "engine/json_record.h"
#include "engine/log.h"
#include "flowchart/save_history.h"
#include "flowchart/view.h"

namespace game::testing_support {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr const char* kChapterScene = "S1B1C1";
constexpr const char* kChapterKey = "S1B1C1_save";

// The chapter scene as a chapter builder would make it: the view its third save point shows,
// the game's save manager, save data and an auto-saving save menu, and the chapter's flowchart
// (a start point and three save points a second apart).
void BuildChapter(engine::Scene& scene) {
    auto& harbour = scene.CreateObject("Harbour");
    harbour.Rect().localPosition = {3, 4, 0};
    harbour.AddComponent<flowchart::View>().viewSize = 2.5f;
    scene.CreateObject("SaveManager").AddComponent<ChapterSaveManager>().startScene = kChapterScene;
    scene.CreateObject("SaveData").AddComponent<SaveDataNew>();
    auto& menu = scene.CreateObject("SaveMenu").AddComponent<SaveMenuNew>();
    menu.autoSave = true;
    menu.loadOnStart = false;
    AddChapterFlowchart(scene, "chapter_slots.json");
}

class ChapterSaveSlots : public testing::Test {
protected:
    void SetUp() override {
        engine::log::SetEcho(false);
        std::string pattern = (fs::path(testing::TempDir()) / "chapter-slots-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        StoryTranscript().clear();
    }
    void TearDown() override {
        Quit();
        fs::remove_all(folder_);
        engine::log::SetEcho(true);
    }

    // Starts the game as the front ends do, on the catalogue, with the test's chapter scene.
    void Launch() {
        engine::BootOptions options;
        options.dataFolder = folder_;
        options.contentFolder = STORY_CONTENT_DIR;
        options.wallClock = clock_;
        options.logToFile = false;
        engine_ = engine::BootEngine(options);
        RegisterGameScenes(*engine_, ContentPaths{});
        engine_->Scenes().Register(kChapterScene, BuildChapter);
        ASSERT_TRUE(engine_->Scenes().LoadScene(0));
        engine_->Frame(engine::Engine::kStepSeconds);
        ASSERT_EQ(engine_->Scenes().ActiveSceneName(), kCatalogSceneName);
    }
    void Quit() {
        if (!engine_) return;
        engine_->ApplicationQuit();
        engine_->Service<engine::AnalyticsService>()->WaitForDependencyCheck();
        engine_.reset();
    }

    // The catalogue's play button is not built yet: load the current chapter's scene as it does.
    // Returns the time of the load frame.
    double PlayCurrentChapter() {
        engine_->Scenes().LoadScene(kChapterScene);
        engine_->Frame(engine::Engine::kStepSeconds);
        EXPECT_EQ(engine_->Scenes().ActiveSceneName(), kChapterScene);
        return engine_->GetTime().time;
    }

    // The device back key in a chapter: the game manager notes it, and the dialogue input marks
    // the chapter for resuming and goes home.
    void PressBackInChapter() {
        engine::InputEvent back;
        back.type = engine::InputEvent::Type::KeyDown;
        back.key = engine::Key::Back;
        engine_->GetInput().Push(back);
        engine_->Frame(engine::Engine::kStepSeconds);
        ASSERT_TRUE(Game().NativeBackButtonClick());
        Game().SetGameToMainCatalog(true);
        Game().ReloadCatlogScene();
        engine_->Frame(engine::Engine::kStepSeconds);
        ASSERT_EQ(engine_->Scenes().ActiveSceneName(), kCatalogSceneName);
    }

    // What the restart confirmation does to the saves and flags before the game starts over.
    void RestartBook() {
        Game().SetResetGame(true);
        PlayerDataManager::_playerDataManager()._catalogData->ResetCatalogSOData();
        PlayerDataManager::_playerDataManager().SavePlayerData();
        engine::DeleteRecursive(folder_ / "saves");
        engine::DeleteRecursive(folder_ / "BookSaves");
        Game().SetGameToMainCatalog(true);
        Game().isResetClicked = true;
        engine_->Scenes().LoadScene(0);
        engine_->Frame(engine::Engine::kStepSeconds);
    }

    GameManager& Game() const { return *GameManager::GameManager_(); }
    fs::path Slot() const { return folder_ / "saves" / (std::string(kChapterKey) + ".json"); }
    std::string LatestInSlot() const {
        flowchart::SaveHistoryData data;
        auto text = engine::ReadText(Slot());
        if (!text || !engine::json::Read(*text, data) || data.savePoints.empty()) return {};
        return data.savePoints.back().savePointKey;
    }
    static std::vector<std::string> Lines() {
        std::vector<std::string> out;
        for (const std::string& line : StoryTranscript()) out.push_back(line.substr(0, line.find('@')));
        return out;
    }
    static double TimeOf(std::size_t index) {
        const std::string& line = StoryTranscript().at(index);
        return std::stod(line.substr(line.find('@') + 1));
    }

    fs::path folder_;
    std::shared_ptr<engine::ManualWallClock> clock_ = std::make_shared<engine::ManualWallClock>(
        std::chrono::sys_days{std::chrono::year{2026} / 6 / 2} + std::chrono::hours{18});
    std::unique_ptr<engine::Engine> engine_;
};

TEST_F(ChapterSaveSlots, ResumeAfterTheBackKeyStartOverAfterARestartSlotOutlivesTheProcess) {
    Launch();

    // A normal entry: the chapter starts at its start point 2 s after the load.
    const double loaded = PlayCurrentChapter();
    engine_->Advance(1.9);
    EXPECT_THAT(Lines(), IsEmpty());
    engine_->Advance(3.6);
    ASSERT_THAT(Lines(), ElementsAre("start 0", "first 0", "second 1", "third 2"));
    EXPECT_NEAR(TimeOf(0) - loaded, 2.0, 0.02);
    EXPECT_EQ(LatestInSlot(), "Third");  // the save menu writes the chapter's slot at each save point

    // Out through the back key after the third save point, and in again from the catalogue.
    PressBackInChapter();
    StoryTranscript().clear();
    PlayCurrentChapter();
    EXPECT_THAT(Lines(), ElementsAre("third 2"));
    EXPECT_FALSE(Game().GameToMainCatalog());
    engine_->Advance(3);
    EXPECT_THAT(Lines(), ElementsAre("third 2"));

    // A book restart: the next entry starts from the start block and clears both flags.
    RestartBook();
    StoryTranscript().clear();
    const double afterRestart = PlayCurrentChapter();
    EXPECT_FALSE(Game().GameToMainCatalog());
    EXPECT_FALSE(Game().isResetClicked);
    EXPECT_FALSE(Game().ResetGame());
    EXPECT_FALSE(fs::exists(Slot()));  // no slot from before the restart survives it
    engine_->Advance(4.5);
    ASSERT_THAT(Lines(), ElementsAre("start 0", "first 0", "second 1"));
    EXPECT_NEAR(TimeOf(0) - afterRestart, 2.0, 0.02);
    EXPECT_EQ(LatestInSlot(), "Second");

    // A fresh process on the same data folder, the chapter still in progress (as the play
    // button leaves it): no flag survives, yet entering the chapter resumes the slot on disk.
    Game().SetChapterEnd(false);
    Quit();
    Launch();
    StoryTranscript().clear();
    const std::string slot = *engine::ReadText(Slot());
    ASSERT_FALSE(Game().GameToMainCatalog());
    PlayCurrentChapter();
    EXPECT_EQ(*engine::ReadText(Slot()), slot);
    EXPECT_THAT(Lines(), ElementsAre("second 1"));
    engine_->Advance(3);
    EXPECT_THAT(Lines(), ElementsAre("second 1", "third 2"));
    EXPECT_EQ(LatestInSlot(), "Third");
}

}  // namespace
}  // namespace game::testing_support
