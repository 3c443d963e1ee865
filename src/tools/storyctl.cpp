// storyctl: plays the game headless from a script, and checks content.
//   storyctl play --data-dir DIR --script FILE [--transcript] [--clock 2026-12-23T09:00:00Z]
// Exits non-zero at the first failed step, with a message naming the script line.
#include <chrono>
#include <ctime>
#include <filesystem>
#include <iostream>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "content/game_boot.h"
#include "engine/boot.h"
#include "engine/files.h"
#include "engine/headless/headless_driver.h"
#include "engine/log.h"

namespace {

bool ParseUtc(const std::string& text, engine::WallTime& out) {
    std::tm tm{};
    if (!strptime(text.c_str(), "%Y-%m-%dT%H:%M:%S", &tm)) return false;
    out = std::chrono::system_clock::from_time_t(timegm(&tm));
    return true;
}

int Play(const std::filesystem::path& dataDir, const std::filesystem::path& scriptFile, bool transcript,
         const std::string& clockText, bool verbose) {
    auto text = engine::ReadText(scriptFile);
    if (!text) {
        std::cerr << "storyctl: cannot read the script " << scriptFile << "\n";
        return 2;
    }
    auto script = engine::ParsePlayScript(*text);
    engine::WallTime start = std::chrono::system_clock::now();
    if (!clockText.empty() && !ParseUtc(clockText, start)) {
        std::cerr << "storyctl: --clock wants a UTC time like 2026-12-23T09:00:00, got " << clockText << "\n";
        return 2;
    }
    engine::log::SetEcho(verbose);
    game::ContentPaths paths;
    auto boot = [paths](const std::filesystem::path& folder, std::shared_ptr<engine::WallClock> clock) {
        engine::BootOptions options;
        options.dataFolder = folder;
        options.contentFolder = paths.contentFolder;
        options.wallClock = std::move(clock);
        auto engine = engine::BootEngine(options);
        game::RegisterGameScenes(*engine, paths);
        engine->Scenes().LoadScene(0);
        return engine;
    };
    engine::HeadlessDriver driver(boot, dataDir, start);
    if (transcript) driver.EchoTranscript(&std::cout);
    auto result = driver.Run(script, std::cout);
    if (!result.ok) {
        std::cerr << scriptFile.string() << ": " << result.message << "\n";
        return 1;
    }
    if (transcript) std::cout << "-- end of script; active scene: " << driver.GetEngine().Scenes().ActiveSceneName() << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"storyctl: headless play-throughs and content checks"};
    app.require_subcommand(1);

    auto* play = app.add_subcommand("play", "Play the game headless from a script of steps");
    std::string dataDir, scriptFile, clockText;
    bool transcript = false, verbose = false;
    play->add_option("--data-dir", dataDir, "The data folder of the run (created if missing)")->required();
    play->add_option("--script", scriptFile, "One step a line: advance 2.5, tap PLAY, expect-text ...")->required();
    play->add_flag("--transcript", transcript, "Print each dialogue line, speaker and option as it appears");
    play->add_option("--clock", clockText, "Start the wall clock at this UTC time (default: now)");
    play->add_flag("--verbose", verbose, "Echo the game's log lines to standard error");

    CLI11_PARSE(app, argc, argv);
    if (play->parsed()) return Play(dataDir, scriptFile, transcript, clockText, verbose);
    return 0;
}
