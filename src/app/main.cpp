// story_game: the game in a window, or offscreen for smoke tests and screenshots.
//   story_game [--data-dir DIR] [--content DIR] [--window-scale 0.5]
//   story_game --offscreen --frames 120 --screenshot shot.png [--data-dir DIR]
//   story_game --offscreen --script play.txt --screenshot shots/end.png [--data-dir DIR]
// Developer aids: --frame-stats (the overlay from the start; F3 or ` switches it) and
// --dialog-animation-test (keys 0-4 play the dialogue box's animations in chapters).
#include <filesystem>
#include <iostream>
#include <string>

#include <CLI/CLI.hpp>

#include "app/sdl/front_end.h"
#include "content/content_folder.h"
#include "engine/boot.h"
#include "engine/data_folder.h"
#include "engine/files.h"
#include "engine/log.h"
#include "story/dialog_animation_tester.h"
#include "ui/dev_frame_stats.h"

// Exit codes: a command line that does not parse ends with CLI11's own code, a bad content or data
// folder gives 2, and otherwise the result of RunGame is passed on.
int main(int argc, char** argv) {
    CLI::App cli{"story_game: plays the game in a window, or offscreen to a PNG"};
    app::sdl::FrontEndOptions options;
    // contentDir starts as the default held in options, so the help text can show it and the
    // assignment back after parsing changes nothing when --content is not given.
    std::string dataDir, screenshot, script, contentDir = options.content.contentFolder.string();
    auto* dataDirOption = cli.add_option("--data-dir", dataDir, "The data folder of the run (default: the per-user data folder)");
    cli.add_option("--content", contentDir, "The content folder to play (default: the installed content, else the source tree's)")
        ->capture_default_str();
    // A share of 0.5 gives 540x960; CLI11 rejects values outside 0.1 to 4 while parsing.
    cli.add_option("--window-scale", options.windowScale, "Window (or offscreen image) size as a share of 1080x1920")
        ->check(CLI::Range(0.1f, 4.0f));
    auto* offscreen = cli.add_flag("--offscreen", options.offscreen, "Draw into an image instead of a window");
    auto* frames = cli.add_option("--frames", options.frames, "Offscreen: frames of 1/60 s to run before the picture")
                       ->check(CLI::Range(1, 10'000'000));
    auto* shot = cli.add_option("--screenshot", screenshot, "Offscreen: the PNG file to write after the last frame");
    auto* scriptOption = cli.add_option("--script", script,
                                        "Offscreen: play this script (storyctl's steps; 'snapshot NAME' writes "
                                        "NAME.png beside the screenshot) instead of a number of frames");
    // These rules make parsing fail on combinations that RunGame could not serve. --offscreen and
    // --screenshot need each other, so an offscreen run has somewhere to put its picture. A script
    // decides its own length, hence no --frames beside it, and it must name a data folder.
    frames->needs(offscreen);
    scriptOption->needs(offscreen);
    scriptOption->excludes(frames);
    scriptOption->needs(dataDirOption);
    shot->needs(offscreen);
    offscreen->needs(shot);
    bool frameStats = false, dialogAnimationTest = false;
    cli.add_flag("--frame-stats", frameStats, "Show the frame time and rate from the start (F3 or ` switches them)");
    cli.add_flag("--dialog-animation-test", dialogAnimationTest,
                 "In chapters, keys 1-3 size the dialogue box, 0 closes it and 4 plays its idle animation");
    bool verbose = false;
    cli.add_flag("--verbose", verbose, "Copy every log line to standard error (else warnings and errors only)");
    // Returns from main on --help or a parse error, before any folder is checked or setting
    // applied.
    CLI11_PARSE(cli, argc, argv);
    // Every line still goes to the data folder's log file.
    if (!verbose) engine::log::SetEchoLevel(engine::log::Level::Warning);
    // Both switches are static and are set before RunGame, which boots the engine and loads the
    // first scene.
    game::DevFrameStats::SetShownAtStart(frameStats);
    game::DialogAnimationTester::SetEnabled(dialogAnimationTest);

    options.content.contentFolder = contentDir;
    if (const auto problem = game::ContentFolderProblem(options.content.contentFolder)) {
        std::cerr << "story_game: " << *problem << "\n";
        return 2;
    }
    // This stays empty when no folder was named, and RunGame takes empty as the per-user folder.
    // The resolved path below serves only the check, so the script run can still refuse an empty
    // --data-dir.
    options.dataFolder = dataDir;
    const std::filesystem::path folder =
        dataDir.empty() ? engine::DefaultDataFolder(engine::kAppFolderName) : std::filesystem::path(dataDir);
    if (const auto problem = engine::DataFolderProblem(folder)) {
        std::cerr << "story_game: " << *problem << "\n";
        return 2;
    }
    options.screenshot = screenshot;
    // An empty script path makes RunGame step a number of frames instead.
    options.script = script;
    return app::sdl::RunGame(options);
}
