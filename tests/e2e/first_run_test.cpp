// A first run of the game, headless on the real content: the progress file is there after the
// first frame, the session is counted two seconds in, and the next run the same day counts again.
#include <stdlib.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/game_boot.h"
#include "e2e/events_file.h"
#include "core/game_manager.h"
#include "core/player_data.h"
#include "engine/analytics_service.h"
#include "engine/boot.h"
#include "engine/clock.h"
#include "engine/files.h"
#include "engine/json_record.h"
#include "engine/log.h"
#include "engine/preferences.h"

namespace game {
namespace {

namespace fs = std::filesystem;

class FirstRun : public testing::Test {
protected:
    void SetUp() override {
        engine::log::SetEcho(false);
        std::string pattern = (fs::path(testing::TempDir()) / "first-run-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override {
        Quit();
        fs::remove_all(folder_);
        engine::log::SetEcho(true);
    }

    // Starts the game as the front ends do and runs its first frame.
    void Launch() {
        engine::BootOptions options;
        options.dataFolder = folder_;
        options.contentFolder = STORY_CONTENT_DIR;
        options.wallClock = clock_;
        options.logToFile = false;
        engine_ = engine::BootEngine(options);
        RegisterGameScenes(*engine_, ContentPaths{});
        ASSERT_TRUE(engine_->Scenes().LoadScene(0));
        engine_->Frame(engine::Engine::kStepSeconds);
    }

    void Quit() {
        if (!engine_) return;
        engine_->ApplicationQuit();
        engine_->Service<engine::AnalyticsService>()->WaitForDependencyCheck();
        engine_.reset();
    }

    // The preferences as stored on disk.
    engine::Preferences StoredPreferences() const {
        return engine::Preferences(folder_ / engine::kPreferencesFileName);
    }

    std::vector<nlohmann::ordered_json> SessionEvents() const {
        std::vector<nlohmann::ordered_json> sessions;
        for (const auto& event : journey::ReadEvents(folder_))
            if (event["event"] == "VONTA_Splash_Screen") sessions.push_back(event["params"]);
        return sessions;
    }

    fs::path folder_;
    // Noon UTC: a few hours later is still the same local day in every time zone.
    std::shared_ptr<engine::ManualWallClock> clock_ = std::make_shared<engine::ManualWallClock>(
        std::chrono::sys_days{std::chrono::year{2026} / 5 / 14} + std::chrono::hours{12});
    std::unique_ptr<engine::Engine> engine_;
};

TEST_F(FirstRun, CreatesTheProgressFileAndCountsSessionsPerDay) {
    Launch();
    // The new player's file from the shipped content, whole.
    std::optional<std::string> progress = engine::ReadText(folder_ / "PlayerData.json");
    ASSERT_TRUE(progress);
    EXPECT_EQ(*progress, engine::ReadText(STORY_TEST_DATA "/player_data_new.json").value_or("(no golden)"));

    engine_->Service<engine::AnalyticsService>()->WaitForDependencyCheck();
    engine_->Advance(1.5);
    EXPECT_FALSE(StoredPreferences().HasKey(kSessionCountKey));
    engine_->Advance(0.6);
    EXPECT_EQ(StoredPreferences().GetInt(kDayCountKey), 1);
    EXPECT_EQ(StoredPreferences().GetInt(kSessionCountKey), 2);
    ASSERT_EQ(SessionEvents().size(), 1u);
    EXPECT_EQ(SessionEvents()[0].dump(), R"({"day_No":1,"session_Number":2})");

    Quit();
    clock_->Advance(std::chrono::hours(3));
    Launch();
    engine_->Service<engine::AnalyticsService>()->WaitForDependencyCheck();
    engine_->Advance(2.1);
    EXPECT_EQ(StoredPreferences().GetInt(kDayCountKey), 1);
    EXPECT_EQ(StoredPreferences().GetInt(kSessionCountKey), 3);
    ASSERT_EQ(SessionEvents().size(), 2u);
    EXPECT_EQ(SessionEvents()[1].dump(), R"({"day_No":1,"session_Number":3})");
}

}  // namespace
}  // namespace game
