// storyctl: plays the game headless from a script, and checks content.
//   storyctl play --data-dir DIR --script FILE [--transcript] [--clock 2026-12-23T09:00:00Z]
//     exits non-zero at the first failed step, with a message naming the script line;
//   storyctl check [--content DIR]
//     loads every chapter of the catalogue as the game does and lists every mistake; exit 1 if any;
//   storyctl graph SCENE [--content DIR]
//     prints the chapter's block graph as Graphviz dot.
#include <chrono>
#include <ctime>
#include <filesystem>
#include <iostream>

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "content/chapter_scene.h"
#include "content/game_boot.h"
#include "story/story_commands.h"
#include "engine/boot.h"
#include "engine/files.h"
#include "engine/headless/headless_driver.h"
#include "engine/log.h"
#include "tools/chapter_graph.h"
#include "tools/content_check.h"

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
    // The script is over, whether it held or not: the game closes as the app does, and saves.
    driver.EndRun();
    if (!result.ok) {
        std::cerr << scriptFile.string() << ": " << result.message << "\n";
        return 1;
    }
    if (transcript) std::cout << "-- end of script; active scene: " << driver.GetEngine().Scenes().ActiveSceneName() << "\n";
    return 0;
}

int Check(const std::filesystem::path& contentFolder) {
    engine::log::SetEcho(false);  // every problem is in the report
    const storyctl::CheckReport report = storyctl::CheckContent(contentFolder);
    for (const std::string& line : report.warnings) std::cout << "warning: " << line << "\n";
    for (const std::string& line : report.errors) std::cout << "error: " << line << "\n";
    if (!report.Ok()) {
        std::cout << fmt::format("{} error{} in {}\n", report.errors.size(), report.errors.size() == 1 ? "" : "s",
                                 contentFolder.string());
        return 1;
    }
    std::cout << fmt::format("{}: {} chapter{} checked, no errors\n", contentFolder.string(),
                             report.chaptersChecked, report.chaptersChecked == 1 ? "" : "s");
    return 0;
}

int Graph(const std::filesystem::path& contentFolder, const std::string& sceneName) {
    const game::ContentPaths paths{contentFolder};
    const std::filesystem::path file = game::ChapterFile(paths, sceneName);
    auto text = engine::ReadText(file);
    if (!text) {
        std::cerr << "storyctl: cannot read " << file.string() << "\n";
        return 2;
    }
    const nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded()) {
        std::cerr << "storyctl: " << file.string() << " is not JSON; storyctl check says where\n";
        return 1;
    }
    const flowchart::CommandRegistry registry = game::StoryCommandRegistry();
    std::cout << storyctl::ChapterGraphDot(storyctl::ReadChapterGraph(json, &registry), sceneName);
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

    std::string contentDir = game::ContentPaths{}.contentFolder.string();
    auto* check = app.add_subcommand("check", "Load every chapter of the catalogue and report every mistake");
    check->add_option("--content", contentDir, "The content folder (default: the game's own)");
    auto* graph = app.add_subcommand("graph", "Print a chapter's block graph as Graphviz dot");
    std::string sceneName;
    graph->add_option("SCENE", sceneName, "The chapter scene, e.g. S1B1C1")->required();
    graph->add_option("--content", contentDir, "The content folder (default: the game's own)");

    CLI11_PARSE(app, argc, argv);
    if (play->parsed()) return Play(dataDir, scriptFile, transcript, clockText, verbose);
    if (check->parsed()) return Check(contentDir);
    if (graph->parsed()) return Graph(contentDir, sceneName);
    return 0;
}
