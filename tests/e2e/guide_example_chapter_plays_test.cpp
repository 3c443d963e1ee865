// The author's guide's example chapter played as a player meets it, headless on its own content
// folder: the line with the player's name, the choice, the toast and the way back to the
// catalogue with the chapter finished. The guide promises what each command does; this holds it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/game_boot.h"
#include "core/player_data.h"
#include "e2e/journey_fixture.h"
#include "engine/files.h"
#include "engine/json_record.h"

namespace game {
namespace {

const std::filesystem::path kExample = std::filesystem::path(STORY_SOURCE_DIR) / "docs/examples/content";

std::unique_ptr<engine::Engine> BootExample(const std::filesystem::path& folder, std::shared_ptr<engine::WallClock> clock) {
    engine::BootOptions options;
    options.dataFolder = folder;
    options.contentFolder = kExample;
    options.wallClock = std::move(clock);
    options.logToFile = false;
    auto engine = engine::BootEngine(options);
    RegisterGameScenes(*engine, ContentPaths{kExample});
    engine->Scenes().LoadScene(0);
    return engine;
}

class GuideExampleChapter : public journey::GameJourney {
protected:
    GuideExampleChapter() : GameJourney(BootExample) {}

    bool TapUntilShown(const std::string& label) {
        for (int i = 0; i < 20 && !driver_->TextVisible(label); ++i) {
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
};

TEST_F(GuideExampleChapter, PlaysFromTheCatalogueToItsEnd) {
    driver_->Advance(3);
    ASSERT_TRUE(driver_->Tap("READ"));
    driver_->Advance(1);
    ASSERT_TRUE(driver_->TextVisible("Chapter 1: Before Dawn"));
    ASSERT_TRUE(driver_->Tap("PLAY"));
    driver_->Advance(4);
    ASSERT_EQ(driver_->GetEngine().Scenes().ActiveSceneName(), "S1B1C1");

    ASSERT_TRUE(TapUntilShown("Roll up your sleeves"));
    EXPECT_TRUE(Said("Morning, Alex! The first loaves are nearly ready."));
    EXPECT_TRUE(driver_->TextVisible("Can you give me a hand?"));  // the question stays over the options
    EXPECT_TRUE(driver_->TextVisible("Taste the first loaf"));
    ASSERT_TRUE(driver_->Tap("Roll up your sleeves"));
    driver_->Advance(1.5);
    ASSERT_TRUE(TapUntilShown("A baker's hands"));  // the toast, its body substituted
    EXPECT_TRUE(driver_->TextVisible("Mira will remember that Alex helped."));

    for (int i = 0; i < 20 && driver_->GetEngine().Scenes().ActiveSceneName() != "CatalogScene"; ++i) {
        driver_->TapScreen();
        driver_->Advance(1.5);
    }
    driver_->Advance(3);
    EXPECT_TRUE(Said("Outside, the first customers are already waiting."));
    EXPECT_EQ(driver_->GetEngine().Scenes().ActiveSceneName(), "CatalogScene");
    PlayerData data;
    const auto text = engine::ReadText(folder_ / "PlayerData.json");
    ASSERT_TRUE(text && engine::json::Read(*text, data));
    ASSERT_FALSE(data._storyDatas.empty());
    EXPECT_EQ(data._storyDatas[0]._bookDatas[0]._currentChapterIndex, 1);
    EXPECT_TRUE(data.gameManagerData._isChapterEnd);
    EXPECT_TRUE(std::filesystem::exists(folder_ / "BookSaves" / "S1B1.json"));
}

}  // namespace
}  // namespace game
