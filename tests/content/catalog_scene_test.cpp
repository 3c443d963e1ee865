/*
 * Boots the catalog scene on an empty temporary data folder and checks that its managers exist,
 * hold the loaded content records and have written the player's file. It then loads the same scene
 * again and checks that the persistent managers were not doubled, while the analytics sender is
 * the one in the new active scene. Each load is followed by frames before anything is checked.
 */
#include "content/catalog_scene.h"

#include <stdlib.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "analytics/analytics_manager.h"
#include "analytics/ui_analytics_manager.h"
#include "content/game_boot.h"
#include "core/audio_manager.h"
#include "core/game_manager.h"
#include "core/player_data_manager.h"
#include "engine/engine.h"
#include "engine/log.h"

namespace game {
namespace {

namespace fs = std::filesystem;

TEST(CatalogScene, HoldsTheSingleInstancesAcrossLoads) {
    engine::log::SetEcho(false);
    // mkdtemp writes the real folder name over the X's in this same string, so from here on
    // pattern is the folder's path.
    std::string pattern = (fs::path(testing::TempDir()) / "boot-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    {
        // Lives in an inner block so that the engine is destroyed before its data folder is
        // removed.
        engine::Engine engine(engine::EngineConfig{pattern, true});
        auto content = RegisterGameScenes(engine, ContentPaths{});
        ASSERT_TRUE(engine.Scenes().LoadScene(0));
        engine.Frame(engine::Engine::kStepSeconds);

        // Asserted before the instance is taken by reference on the next line.
        ASSERT_TRUE(PlayerDataManager::HasRegisteredInstance());
        PlayerDataManager& data = PlayerDataManager::_playerDataManager();
        EXPECT_EQ(data._catalogData, content->records.catalog);
        EXPECT_EQ(data._playerGameData, content->records.playerGameData);
        ASSERT_NE(GameManager::GameManager_(), nullptr);
        ASSERT_NE(AnalyticsManager::_analyticsManager(), nullptr);
        ASSERT_NE(AudioManager::_audioManager(), nullptr);
        EXPECT_NE(AudioManager::_audioManager()->AudioSource(), nullptr);
        EXPECT_EQ(&UIAnalyticsManager::uiAnalyticsManager(), engine.FindObjectOfType<UIAnalyticsManager>());
        EXPECT_TRUE(fs::exists(fs::path(pattern) / "PlayerData.json"));

        // Everything but the scene's own sender lives on; the reloaded scene's copies go.
        engine.Scenes().LoadScene("CatalogScene");
        engine.Frame(engine::Engine::kStepSeconds);
        engine.Frame(engine::Engine::kStepSeconds);
        // Exactly one of each: none would mean the reload lost the manager, two that the reloaded
        // scene's copy stayed beside it.
        for (const char* name : {kPlayerDataManagerObject, kGameManagerObject, kAnalyticsManagerObject}) {
            std::size_t count = 0;
            for (const auto& root : engine.Scenes().Persistent().RootObjects()) count += root->name() == name;
            EXPECT_EQ(count, 1u) << name;
        }
        EXPECT_EQ(engine.FindObjectsOfType<GameManager>().size(), 1u);
        EXPECT_EQ(engine.FindObjectsOfType<UIAnalyticsManager>().size(), 1u);
        // The one sender left must hang in the active scene, unlike the managers counted above
        // among the persistent roots.
        EXPECT_EQ(engine.Scenes().ActiveScene()->FindDeep(kUIAnalyticsManagerObject),
                  &engine.FindObjectOfType<UIAnalyticsManager>()->gameObject());
    }
    fs::remove_all(pattern);
    engine::log::SetEcho(true);
}

}  // namespace
}  // namespace game
