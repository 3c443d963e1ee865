// The chapter scene's save on entry, first-entry report and way home.
#include "core/chapter_catalog_controller.h"

#include "analytics/analytics_vocabulary.h"
#include "analytics/ui_analytics_manager.h"
#include "core/game_manager.h"
#include "core/player_data_manager.h"
#include "engine/engine.h"

namespace game {

void ChapterCatalogController::Start() {
    PlayerDataManager& data = PlayerDataManager::_playerDataManager();
    data.SavePlayerData();
    // The flag is not stored in the progress file, so this reports once per run.
    if (!data._playerFTUData->Chapter1_Entered_FTU) {
        UIAnalyticsManager::uiAnalyticsManager().setScreenEvent(Screens::FTUE_Chapter_1_Entered().Value());
        data._playerFTUData->Chapter1_Entered_FTU = true;
    }
}

void ChapterCatalogController::GoBackToCatalog() { GetEngine().Scenes().LoadScene(kCatalogSceneName); }

}  // namespace game
