// A headless engine on a temporary data folder with the platform services the managers use, and
// the shipped content's records read straight from content/ (the game layer's tests do not link
// the content loader), with a fixed three-chapter catalogue in place of the book's own, so that the
// managers' tests do not follow the book's length. A "CatalogScene" stand-in builds the managers as
// the real scene does.
#pragma once

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "analytics/analytics_manager.h"
#include "analytics/ui_analytics_manager.h"
#include "core/content_references.h"
#include "core/game_manager.h"
#include "core/player_data_manager.h"
#include "engine/analytics_service.h"
#include "engine/audio_backend.h"
#include "engine/clock.h"
#include "engine/device.h"
#include "engine/engine.h"
#include "engine/json_record.h"
#include "engine/log.h"
#include "engine/preferences.h"

namespace game::testing_support {

namespace fs = std::filesystem;

inline std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

/// The shipped content's starting records (the catalogue: a three-chapter copy), fresh for every call.
inline ContentReferences ShippedContent() {
    GameContent game;
    AppearanceContent appearance;
    CatalogSO catalog;
    EXPECT_TRUE(engine::json::Read(ReadFile(STORY_SOURCE_DIR "/content/game.json"), game));
    EXPECT_TRUE(engine::json::Read(ReadFile(STORY_SOURCE_DIR "/content/appearance.json"), appearance));
    EXPECT_TRUE(engine::json::Read(ReadFile(STORY_TEST_DATA "/catalog_three_chapters.json"), catalog));
    ContentReferences content;
    content.playerGameData = std::make_shared<PlayerGameDataSO>(game.playerGameData);
    content.playerFTUData = std::make_shared<PlayerFTUDataSO>(game.playerFTUData);
    content.playerCustomization = std::make_shared<PlayerCustomizationSO>(appearance.playerCustomization);
    content.playerCustomizeDataIndex = appearance.playerCustomizeDataIndex;
    content.catalog = std::make_shared<CatalogSO>(catalog);
    return content;
}

/// Noon, so that a day's move changes the local date whatever the time zone.
inline engine::WallTime Noon(int year, unsigned month, unsigned day) {
    using namespace std::chrono;
    return sys_days{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}} + hours{12};
}

class ManagerTest : public testing::Test {
protected:
    void SetUp() override {
        engine::log::SetEcho(false);
        std::string pattern = (fs::path(testing::TempDir()) / "managers-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        content_ = ShippedContent();
        StartEngine();
    }

    void TearDown() override {
        StopEngine();
        fs::remove_all(folder_);
        engine::log::SetEcho(true);
    }

    /// A fresh engine on the same data folder and the same wall clock: the next run of the game.
    /// The live records start again from content, as they would in a new process.
    void StartEngine() {
        StopEngine();
        content_ = ShippedContent();
        engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{folder_, true});
        engine_->SetWallClock(clock_);
        engine_->SetService(std::make_shared<engine::Preferences>(folder_ / engine::kPreferencesFileName));
        device_ = std::make_shared<engine::HeadlessDevice>();
        engine_->SetService<engine::Device>(device_);
        audio_ = std::make_shared<engine::HeadlessAudio>();
        engine_->SetService<engine::AudioBackend>(audio_);
        analytics_ = std::make_shared<engine::AnalyticsService>(folder_ / engine::kAnalyticsEventsFileName);
        engine_->SetService(analytics_);
        engine_->Scenes().Register(kCatalogSceneName, [this](engine::Scene& scene) { BuildManagers(scene); });
        engine_->Scenes().Register("S1B1C1", [](engine::Scene& scene) { scene.CreateObject("Chapter"); });
        engine_->Scenes().SetBuildList({kCatalogSceneName, "S1B1C1"});
    }

    /// Tears the engine down and waits for the analytics check it may have started.
    void StopEngine() {
        engine_.reset();
        if (analytics_) analytics_->WaitForDependencyCheck();
        analytics_.reset();
    }

    void BuildManagers(engine::Scene& scene) {
        scene.CreateObject("PlayerDataManager").AddComponent<PlayerDataManager>(content_);
        scene.CreateObject("GameManager").AddComponent<GameManager>();
        scene.CreateObject("AnalyticsManager").AddComponent<AnalyticsManager>();
        scene.CreateObject("UIAnalyticsManager").AddComponent<UIAnalyticsManager>();
    }

    /// Loads the catalogue stand-in and runs its first frame.
    void LoadCatalog() {
        engine_->Scenes().LoadScene(kCatalogSceneName);
        engine_->Frame(engine::Engine::kStepSeconds);
    }

    /// Lets the analytics check finish and the manager see it.
    void WaitForAnalytics() {
        analytics_->WaitForDependencyCheck();
        engine_->Frame(engine::Engine::kStepSeconds);
    }

    fs::path ProgressFile() const { return folder_ / "PlayerData.json"; }
    engine::Preferences& Prefs() const { return *engine_->Service<engine::Preferences>(); }
    PlayerDataManager& Data() const { return PlayerDataManager::_playerDataManager(); }
    GameManager& Game() const { return *GameManager::GameManager_(); }

    /// The events file as (name, params) pairs, in the order they were written.
    std::vector<nlohmann::ordered_json> Events() const {
        std::vector<nlohmann::ordered_json> events;
        std::ifstream in(folder_ / engine::kAnalyticsEventsFileName);
        for (std::string line; std::getline(in, line);) events.push_back(nlohmann::ordered_json::parse(line));
        return events;
    }

    fs::path folder_;
    ContentReferences content_;
    std::shared_ptr<engine::ManualWallClock> clock_ =
        std::make_shared<engine::ManualWallClock>(Noon(2026, 3, 10));
    std::shared_ptr<engine::HeadlessDevice> device_;
    std::shared_ptr<engine::AnalyticsService> analytics_;
    std::shared_ptr<engine::HeadlessAudio> audio_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace game::testing_support
