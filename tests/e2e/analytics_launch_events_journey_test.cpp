// A fresh install's launch as analytics sees it, headless on the real content: the game raises
// its first-time screens in its first frame, before the analytics service has started; they are
// held and reach the events file in the order raised, once each, and every first-time flag the
// game sets stands for an event that is in the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/player_data_manager.h"
#include "e2e/events_file.h"
#include "e2e/journey_fixture.h"
#include "engine/analytics_service.h"
#include "engine/files.h"

namespace game {
namespace {

class AnalyticsLaunchEvents : public journey::GameJourney {
protected:
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& event : journey::ReadEvents(folder_)) names.push_back(event["event"]);
        return names;
    }
    int Count(const std::string& name) const {
        const auto names = EventNames();
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }
    std::ptrdiff_t Position(const std::string& name) const {
        const auto names = EventNames();
        return std::find(names.begin(), names.end(), name) - names.begin();
    }
};

TEST_F(AnalyticsLaunchEvents, TheFirstScreensOfAFreshInstallAreReported) {
    driver_->Advance(3);
    ASSERT_TRUE(driver_->Tap("READ"));
    driver_->Advance(1);
    ASSERT_TRUE(driver_->Tap("PLAY"));
    driver_->Advance(4);
    ASSERT_EQ(driver_->GetEngine().Scenes().ActiveSceneName(), "S1B1C1");

    EXPECT_EQ(Count("FTUE_Game_Launch"), 1);
    EXPECT_EQ(Count("VONTA_Splash_Screen"), 1);
    EXPECT_EQ(Count("FTUE_Story_Clicked"), 1);
    EXPECT_EQ(Count("FTUE_Loading_Screen"), 1);
    EXPECT_EQ(Count("FTUE_Chapter_1_Entered"), 1);
    // Once at the catalogue's first start, once more as the book panel opens.
    EXPECT_EQ(Count("FTUE_Catalog_Entered"), 2);
    // In the order the player met them.
    EXPECT_LT(Position("FTUE_Game_Launch"), Position("FTUE_Catalog_Entered"));
    EXPECT_LT(Position("FTUE_Catalog_Entered"), Position("FTUE_Story_Clicked"));
    EXPECT_LT(Position("FTUE_Story_Clicked"), Position("FTUE_Chapter_1_Entered"));

    const PlayerFTUDataSO& flags = *PlayerDataManager::_playerDataManager()._playerFTUData;
    const std::pair<bool, const char*> flagged[] = {
        {flags.Game_Launch_FTU, "FTUE_Game_Launch"},       {flags.Catlog_Entered_FTU, "FTUE_Catalog_Entered"},
        {flags.Story_Clicked_FTU, "FTUE_Story_Clicked"},   {flags.Loading_Screen_FTU, "FTUE_Loading_Screen"},
        {flags.Chapter1_Entered_FTU, "FTUE_Chapter_1_Entered"},
    };
    for (const auto& [set, screen] : flagged) {
        EXPECT_TRUE(set) << screen;
        EXPECT_GE(Count(screen), 1) << screen << " is flagged as sent but is not in the events file";
    }
}

}  // namespace
}  // namespace game
