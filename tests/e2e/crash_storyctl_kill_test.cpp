// Pulls the plug on a play-through: storyctl plays the first chapter and beyond (leaving through
// home, restarting, moving the clock) and is killed with SIGKILL at a random moment. Whatever the
// moment, the data folder must be sound and the game must boot on it without an error line.
// STORY_CRASH_ROUNDS sets the number of kills (default 8).
#include <stdlib.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "e2e/journey_fixture.h"
#include "e2e/soak_checks.h"
#include "engine/files.h"
#include "engine/log.h"
#include "support/child_process.h"

namespace game::journey {
namespace {

namespace fs = std::filesystem;

// The demo's first chapter, then the second chapter left half-way through home, restarts on the
// same folder, a resume and a clock jump: every kind of file the game writes gets written.
std::string CrashScript() {
    std::string script = engine::ReadText(fs::path(STORY_SOURCE_DIR) / "content" / "demo.play").value_or("");
    script += "tap PLAY\nadvance 4\n";
    for (int i = 0; i < 6; ++i) script += "tap-screen\nadvance 1.5\n";
    script += "back\nadvance 3\nrestart\nadvance 3\ntap READ\nadvance 1\ntap RESUME\nadvance 4\n"
              "tap-screen\nadvance 1.5\nback\nadvance 3\nclock +3h\nrestart\nadvance 3\n";
    return script;
}

fs::path FreshFolder(const std::string& name) {
    std::string pattern = (fs::path(testing::TempDir()) / (name + "-XXXXXX")).string();
    return ::mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
}

TEST(CrashStoryctlKill, TheDataFolderAlwaysLoadsAfterAKillAtAnyMoment) {
    const char* roundsText = std::getenv("STORY_CRASH_ROUNDS");
    const int rounds = roundsText && *roundsText ? std::atoi(roundsText) : 8;
    const fs::path work = FreshFolder("crash-kill");
    ASSERT_FALSE(work.empty());
    const fs::path script = work / "crash.play";
    std::ofstream(script) << CrashScript();

    // One run to the end: the script holds, and its length sets the range of kill moments.
    const fs::path whole = work / "whole";
    const auto started = std::chrono::steady_clock::now();
    auto run = testing_support::RunCommand(fmt::format("{} play --data-dir '{}' --script '{}'", STORYCTL_PATH,
                                                       whole.string(), script.string()));
    const auto length = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
    ASSERT_EQ(run.code, 0) << run.output;

    std::mt19937 random(20261223);
    std::uniform_int_distribution<long> moment(0, length.count());
    int killed = 0;
    for (int round = 0; round < rounds; ++round) {
        const fs::path folder = work / fmt::format("round{}", round);
        const auto at = std::chrono::microseconds(moment(random));
        auto outcome = testing_support::RunAndKill(
            {STORYCTL_PATH, "play", "--data-dir", folder.string(), "--script", script.string()}, at);
        ASSERT_TRUE(outcome.started) << "storyctl did not start";
        if (outcome.killed) ++killed;
        else ASSERT_EQ(outcome.exitCode, 0) << "round " << round << ": the play-through failed by itself";
        const std::string where = fmt::format("round {}, killed after {} ms", round, at.count() / 1000);

        auto problems = soak::DataFolderProblems(folder);
        ASSERT_TRUE(problems.empty()) << where << ":\n" << fmt::format("{}", fmt::join(problems, "\n"));

        // The game boots on what the kill left and plays on without an error.
        engine::log::SetEcho(false);
        engine::log::Capture log;
        {
            engine::HeadlessDriver driver(BootRealGame, folder, std::chrono::system_clock::now());
            driver.Advance(3);
            EXPECT_EQ(driver.GetEngine().Scenes().ActiveSceneName(), "CatalogScene") << where;
            driver.Tap("READ");
            driver.Advance(1);
            if (auto* analytics = driver.GetEngine().Service<engine::AnalyticsService>())
                analytics->WaitForDependencyCheck();
        }
        engine::log::SetEcho(true);
        EXPECT_EQ(log.Count(engine::log::Level::Error), 0u) << where << ":\n" << log.Text();
        problems = soak::DataFolderProblems(folder);
        EXPECT_TRUE(problems.empty()) << where << " after booting:\n" << fmt::format("{}", fmt::join(problems, "\n"));
        fs::remove_all(folder);
    }
    EXPECT_GT(killed, 0) << "every round ended before its kill";
    fs::remove_all(work);
}

}  // namespace
}  // namespace game::journey
