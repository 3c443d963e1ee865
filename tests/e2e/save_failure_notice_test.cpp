// A save the disk refuses, as a player meets it: the game plays on, a banner says so once, the last
// good progress file stays in place, and the next save moment writes the file again.
#include <gtest/gtest.h>

#include "e2e/journey_fixture.h"

#include <nlohmann/json.hpp>

#include "core/game_manager.h"
#include "core/player_data_manager.h"
#include "engine/files.h"
#include "ui/save_failure_notice.h"

namespace game {
namespace {

class SaveFailureJourney : public journey::GameJourney {
protected:
    int KeysOnDisk() {
        const auto text = engine::ReadText(folder_ / "PlayerData.json");
        if (!text) return -1;
        const nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
        return json.is_discarded() ? -1 : json["gameManagerData"]["_keysData"].get<int>();
    }
    // The next save is refused by the system, as a full disk refuses it.
    void SaveOnAFullDisk() {
        engine::FailNextWriteAtomic(engine::WriteAtomicStep::Write);
        EXPECT_FALSE(PlayerDataManager::_playerDataManager().SavePlayerData());
    }
};

TEST_F(SaveFailureJourney, ARefusedSaveIsToldOnceKeepsTheLastGoodFileAndIsRetried) {
    driver_->Advance(3);
    const int keys = KeysOnDisk();
    ASSERT_GT(keys, 0);
    GameManager::GameManager_()->SetKeys(keys - 1);

    SaveOnAFullDisk();
    driver_->Advance(0.5);
    EXPECT_TRUE(driver_->TextVisible("could not be saved")) << "the player is told";
    EXPECT_EQ(KeysOnDisk(), keys) << "the last good file is still there, whole";

    driver_->Advance(6);
    EXPECT_FALSE(driver_->TextVisible("could not be saved"));
    SaveOnAFullDisk();  // the same run of failures: told once
    driver_->Advance(0.5);
    EXPECT_FALSE(driver_->TextVisible("could not be saved"));

    driver_->Pause();  // the next save moment
    driver_->Resume();
    EXPECT_EQ(KeysOnDisk(), keys - 1) << "written again at the next save moment";
    SaveOnAFullDisk();  // a new failure after a good save is told again
    driver_->Advance(0.5);
    EXPECT_TRUE(driver_->TextVisible("could not be saved"));
    ASSERT_TRUE(driver_->Tap("READ")) << "the game plays on";
}

}  // namespace
}  // namespace game
