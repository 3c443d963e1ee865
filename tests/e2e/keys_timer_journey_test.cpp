// The key refill on the real catalogue: the countdown on the HUD, the reference time kept across
// a restart so time with the game closed counts, and at most one key after a long absence.
#include <stdlib.h>

#include <gtest/gtest.h>

#include "e2e/journey_fixture.h"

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

class KeysTimerJourney : public journey::GameJourney {
protected:
    GameManager& Game() { return *GameManager::GameManager_(); }
    /// The next run of the game, `away` later, up to the HUD's first check.
    void ComeBackAfter(std::chrono::seconds away) {
        driver_->MoveClock(away);
        driver_->Restart();
        driver_->Advance(3.5);
    }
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
