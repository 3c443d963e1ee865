// The catalogue scene's managers.
#include "content/catalog_scene.h"

#include "analytics/analytics_manager.h"
#include "analytics/ui_analytics_manager.h"
#include "core/game_manager.h"
#include "core/player_data_manager.h"
#include "engine/game_object.h"

namespace game {

void BuildCatalogSceneManagers(engine::Scene& scene, const GameContentSet& content) {
    scene.CreateObject(kPlayerDataManagerObject).AddComponent<PlayerDataManager>(content.records);

    auto& gameManager = scene.CreateObject(kGameManagerObject).AddComponent<GameManager>();
    gameManager.parallexValue = {content.gameManager.parallexValue.x, content.gameManager.parallexValue.y};
    gameManager.accelometerValue = content.gameManager.accelometerValue;

    scene.CreateObject(kAnalyticsManagerObject).AddComponent<AnalyticsManager>();
    scene.CreateObject(kUIAnalyticsManagerObject).AddComponent<UIAnalyticsManager>();
}

void BuildCatalogScene(engine::Scene& scene, const GameContentSet& content) {
    BuildCatalogSceneManagers(scene, content);
}

}  // namespace game
