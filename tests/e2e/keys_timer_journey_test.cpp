// The key refill on the real catalogue: the countdown on the HUD, the reference time kept across
// a restart so time with the game closed counts, and at most one key after a long absence.
#include <stdlib.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "content/game_boot.h"
#include "core/game_manager.h"
#include "engine/analytics_service.h"
#include "engine/boot.h"
#include "engine/headless/headless_driver.h"
#include "engine/log.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::unique_ptr<engine::Engine> BootGame(const fs::path& folder, std::shared_ptr<engine::WallClock> clock) {
    engine::BootOptions options;
    options.dataFolder = folder;
    options.contentFolder = STORY_CONTENT_DIR;
    options.wallClock = std::move(clock);
    options.logToFile = false;
    auto engine = engine::BootEngine(options);
    RegisterGameScenes(*engine, ContentPaths{});
    engine->Scenes().LoadScene(0);
    return engine;
}

class KeysTimerJourney : public testing::Test {
protected:
    void SetUp() override {
        engine::log::SetEcho(false);
        std::string pattern = (fs::path(testing::TempDir()) / "keys-timer-journey-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        driver_ =
            std::make_unique<engine::HeadlessDriver>(BootGame, folder_, std::chrono::system_clock::now());
    }
    void TearDown() override {
        if (auto* analytics = driver_->GetEngine().Service<engine::AnalyticsService>())
            analytics->WaitForDependencyCheck();
        driver_.reset();
        fs::remove_all(folder_);
        engine::log::SetEcho(true);
    }
    GameManager& Game() { return *GameManager::GameManager_(); }
    /// The next run of the game, `away` later, up to the HUD's first check.
    void ComeBackAfter(std::chrono::seconds away) {
        driver_->MoveClock(away);
        driver_->Restart();
        driver_->Advance(3.5);
    }

    fs::path folder_;
    std::unique_ptr<engine::HeadlessDriver> driver_;
};

TEST_F(KeysTimerJourney, CountdownRunsAcrossARestartAndAddsTheKeyWhenDue) {
    auto& driver = *driver_;
    driver.Advance(2.5);
    ASSERT_TRUE(driver.IsShown("HUD"));
    driver.Advance(1.5);
    EXPECT_FALSE(driver.IsShown("KeysTimer"));

    Game().SetKeys(1);  // spent, as a chapter start spends it
    driver.Advance(1);
    EXPECT_TRUE(driver.IsShown("KeysTimer"));
    EXPECT_TRUE(driver.TextVisible("02:00:00"));

    ComeBackAfter(30min);
    EXPECT_EQ(Game().Keys(), 1);
    EXPECT_TRUE(driver.TextVisible("01:30:00"));

    driver.MoveClock(90min);
    driver.Advance(1);
    EXPECT_EQ(Game().Keys(), 2);
    driver.Advance(1);
    EXPECT_FALSE(driver.IsShown("KeysTimer"));
    EXPECT_FALSE(driver.TextVisible("01:30:00"));
}

TEST_F(KeysTimerJourney, LongAbsenceBringsBackOneKeyAndRestartsTheInterval) {
    auto& driver = *driver_;
    driver.Advance(3.5);
    Game().SetKeys(0);
    driver.Advance(1);

    ComeBackAfter(10h);
    EXPECT_EQ(Game().Keys(), 1);
    driver.Advance(1);
    EXPECT_TRUE(driver.TextVisible("02:00:00"));

    ComeBackAfter(2h);
    EXPECT_EQ(Game().Keys(), 2);
}

}  // namespace
}  // namespace game
