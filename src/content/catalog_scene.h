// Builds the catalogue scene "CatalogScene": the single instances that live across scene loads
// (player data, game, analytics, audio) and the scene's analytics sender. Panels and popups are
// built by the catalogue's own builders on top of these.
#pragma once

#include "content/content_records.h"
#include "engine/scene.h"

namespace game {

inline constexpr const char* kPlayerDataManagerObject = "PlayerDataManager";
inline constexpr const char* kGameManagerObject = "GameManager";
inline constexpr const char* kAnalyticsManagerObject = "AnalyticsManager";
inline constexpr const char* kUIAnalyticsManagerObject = "UIAnalyticsManager";
inline constexpr const char* kAudioManagerObject = "AudioManager";

/// Creates the managers' objects in `scene`, wired to the run's content. The player data manager
/// comes first, so that the progress file is loaded before any other manager is created.
void BuildCatalogSceneManagers(engine::Scene& scene, const GameContentSet& content);

/// The whole catalogue scene.
void BuildCatalogScene(engine::Scene& scene, const GameContentSet& content);

}  // namespace game
