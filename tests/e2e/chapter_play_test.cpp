// The first chapter played headless on the real content, as a player would: the chapter scene is
// loaded straight from the catalogue, lines are tapped through and read from the transcript,
// the choices are taken by their labels (the premium one paid in gems), and the end of the
// chapter brings the catalogue back with the chapter recorded as complete on disk.
#include <stdlib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/chapter_scene.h"
#include "content/game_boot.h"
#include "core/game_manager.h"
#include "e2e/customization_journey_steps.h"
#include "engine/boot.h"
#include "engine/headless/headless_driver.h"
#include "engine/log.h"
#include "engine/ui/text.h"

namespace game {
namespace {

namespace fs = std::filesystem;

class ChapterPlay : public testing::Test {
protected:
    void SetUp() override {
        engine::log::SetEcho(false);
        std::string pattern = (fs::path(testing::TempDir()) / "chapter-play-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override {
        driver_.reset();
        fs::remove_all(folder_);
        engine::log::SetEcho(true);
    }

    void Boot(ContentPaths paths = {}) {
        auto boot = [paths](const fs::path& folder, std::shared_ptr<engine::WallClock> clock) {
            engine::BootOptions options;
            options.dataFolder = folder;
            options.contentFolder = paths.contentFolder;
            options.wallClock = std::move(clock);
            options.logToFile = false;
            auto engine = engine::BootEngine(options);
            RegisterGameScenes(*engine, paths);
            engine->Scenes().LoadScene(0);
            return engine;
        };
        driver_ = std::make_unique<engine::HeadlessDriver>(boot, folder_, engine::WallTime{});
        driver_->Advance(1);
    }

    engine::Engine& Engine() { return driver_->GetEngine(); }
    std::string Scene() { return Engine().Scenes().ActiveSceneName(); }
    void EnterChapter() {
        ASSERT_TRUE(Engine().Scenes().LoadScene("S1B1C1"));
        driver_->Advance(2.1);  // the start block runs two seconds after the load
    }

    std::vector<std::string> Transcript() const {
        std::vector<std::string> lines;
        for (const auto& entry : driver_->TranscriptEntries()) lines.push_back(engine::FormatTranscriptEntry(entry));
        return lines;
    }
    bool Said(const std::string& line) const {
        auto lines = Transcript();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    /// Taps the screen until `label` can be tapped (a menu option) or the scene changes; taps it.
    bool TapThroughTo(const std::string& label) {
        for (int taps = 0; taps < 60; ++taps) {
            if (driver_->Tap(label)) return true;
            driver_->TapScreen();
            driver_->Advance(0.5);
        }
        return false;
    }
    /// Taps the screen until the catalogue scene is active again.
    bool TapThroughToCatalog() {
        for (int taps = 0; taps < 60 && Scene() != kCatalogSceneName; ++taps) {
            driver_->TapScreen();
            driver_->Advance(0.5);
        }
        return Scene() == kCatalogSceneName;
    }

    nlohmann::json ProgressFile() const {
        std::ifstream in(folder_ / "PlayerData.json");
        return nlohmann::json::parse(in);
    }

    fs::path folder_;
    std::unique_ptr<engine::HeadlessDriver> driver_;
};

TEST_F(ChapterPlay, PlaysTheFirstChapterToItsEndAndReturnsToTheCatalogue) {
    Boot();
    ASSERT_EQ(Scene(), kCatalogSceneName);
    const int gemsBefore = GameManager::GameManager_()->Gems();
    ASSERT_GE(gemsBefore, 5) << "the journey pays 5 gems for the premium choice";
    EnterChapter();
    ASSERT_EQ(Scene(), "S1B1C1");
    ASSERT_FALSE(Transcript().empty()) << "the start block did not run";
    EXPECT_EQ(Transcript().front(), "Rain drummed on the bakery windows before the ovens were even warm.");
    ASSERT_TRUE(journey::MeetTheMirror(*driver_, "Mira"));

    ASSERT_TRUE(TapThroughTo("Wait until Theo leaves"));
    EXPECT_TRUE(Said("Theo: Mira! This was wedged under the door. No stamp, no sender."));
    EXPECT_TRUE(Said("> Open it right away"));
    ASSERT_TRUE(TapThroughTo("Look closer"));
    EXPECT_TRUE(Said("Theo: Fine. But I want the whole story at lunch."));
    EXPECT_FALSE(Said("Theo: Go on then. I'm dying to know who writes letters anymore."));
    driver_->Advance(0.5);
    EXPECT_EQ(GameManager::GameManager_()->Gems(), gemsBefore - 5);
    EXPECT_EQ(GameManager::GameManager_()->LastBlockName(), "Photograph");
    ASSERT_TRUE(TapThroughTo("Keep the letter to yourself"));
    ASSERT_TRUE(TapThroughTo("GO AS I AM"));

    ASSERT_TRUE(TapThroughToCatalog()) << "last lines: " << Transcript().back();
    EXPECT_TRUE(Said("Mira: A photograph of Mum, waving from the top of the lighthouse. It's dated last spring."));
    EXPECT_TRUE(Said("Mira: Midnight, then. Whoever you are, I'll be there."));

    driver_->Quit();  // the progress file is written again with the statuses the catalogue derived
    const nlohmann::json book = ProgressFile()["_storyDatas"][0]["_bookDatas"][0];
    EXPECT_EQ(book["_currentChapterIndex"], 1);
    EXPECT_EQ(book["_chapterData"][0]["_chapterStatus"], "Complete");
    EXPECT_EQ(ProgressFile()["gameManagerData"]["_gemsData"], gemsBefore - 5);
}

TEST_F(ChapterPlay, TheBackKeyInAChapterReturnsToTheCatalogueWithProgressSaved) {
    Boot();
    EnterChapter();
    driver_->TapScreen();
    driver_->Advance(0.5);
    driver_->Back();
    driver_->Advance(0.5);
    EXPECT_EQ(Scene(), kCatalogSceneName);
    EXPECT_TRUE(fs::exists(folder_ / "PlayerData.json"));
    EXPECT_TRUE(GameManager::GameManager_()->GameToMainCatalog());
}

TEST_F(ChapterPlay, AChapterFileWithMistakesIsRefusedWholeAndBackStillLeadsHome) {
    // A copy of the content whose first chapter names a block that does not exist, and a character
    // that is not a character.
    const fs::path content = folder_ / "content";
    fs::copy(STORY_CONTENT_DIR, content, fs::copy_options::recursive);
    fs::remove(content / "chapters" / "S1B1C1.story");  // a chapter's script is read before its JSON
    std::ofstream(content / "chapters" / "S1B1C1.json")
        << R"({"blocks": [{"name": "Start", "commands": [
               {"type": "SavePoint", "itemId": 1, "isStartPoint": true},
               {"type": "Say", "storyText": "never shown", "character": "SayDialog"},
               {"type": "Call", "targetBlock": "Nowhere"}]}]})";
    engine::log::Capture capture;
    Boot(ContentPaths{content});
    EnterChapter();
    EXPECT_TRUE(Transcript().empty());
    EXPECT_TRUE(driver_->TextVisible(kChapterErrorText));
    EXPECT_EQ(capture.Count(engine::log::Level::Error, "Nowhere"), 1u) << capture.Text();
    EXPECT_EQ(capture.Count(engine::log::Level::Error, "is not a character"), 1u) << capture.Text();
    driver_->Back();
    driver_->Advance(0.5);
    EXPECT_EQ(Scene(), kCatalogSceneName);
}

}  // namespace
}  // namespace game
