// The catalogue scene's managers.
#include "content/catalog_scene.h"

#include "content/catalog_ui.h"
#include "content/scene_extras.h"

#include "analytics/analytics_manager.h"
#include "analytics/ui_analytics_manager.h"
#include "core/audio_manager.h"
#include "core/game_manager.h"
#include "core/player_data_manager.h"
#include "engine/audio_source.h"
#include "engine/game_object.h"

namespace game {

// Fills a new catalogue scene in a fixed order: the manager objects, then the UI, then the scene's
// extras. Values for the game and audio managers are copied from the content set, while the player
// data manager is given the records themselves as it is created.
void BuildCatalogSceneManagers(engine::Scene& scene, const GameContentSet& content) {
    scene.CreateObject(kPlayerDataManagerObject).AddComponent<PlayerDataManager>(content.records);

    auto& gameManager = scene.CreateObject(kGameManagerObject).AddComponent<GameManager>();
    gameManager.parallexValue = {content.gameManager.parallexValue.x, content.gameManager.parallexValue.y};
    gameManager.accelometerValue = content.gameManager.accelometerValue;

    scene.CreateObject(kAnalyticsManagerObject).AddComponent<AnalyticsManager>();
    scene.CreateObject(kUIAnalyticsManagerObject).AddComponent<UIAnalyticsManager>();

    auto& audioObject = scene.CreateObject(kAudioManagerObject);
    // Play-on-awake is turned off, so the source makes no sound by itself when the scene starts.
    audioObject.AddComponent<engine::AudioSource>().SetPlayOnAwake(false);
    audioObject.AddComponent<AudioManager>().audioType = content.audio.audioType;
}

void BuildCatalogScene(engine::Scene& scene, const GameContentSet& content) {
    // Managers go first, so they already exist when the UI builder runs.
    BuildCatalogSceneManagers(scene, content);
    BuildCatalogUI(scene, content);
    AddCatalogSceneExtras(scene);  // currency sounds, frame-stats overlay
}

}  // namespace game
