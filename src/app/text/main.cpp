// story_text: the game in a terminal. Each screen is printed as text; type a number to choose,
// Enter to tap the screen, b for back, t <text> to type, q to quit. From a pipe it plays the
// lines as a script and quits (saving) at the end of input.
//   story_text [--data-dir DIR] [--content DIR] [--live | --script] [--plain | --screen-reader] [--verbose]
#include <unistd.h>

#include <iostream>
#include <string>

#include <CLI/CLI.hpp>

#include "app/text/text_front_end.h"
#include "content/content_folder.h"
#include "engine/boot.h"
#include "engine/data_folder.h"
#include "engine/files.h"
#include "engine/log.h"

int main(int argc, char** argv) {
    CLI::App cli{"story_text: plays the game in a terminal"};
    app::text::TextOptions options;
    std::string dataDir, contentDir = options.content.contentFolder.string();
    bool live = false, script = false, plain = false, screenReader = false, verbose = false;
    cli.add_option("--data-dir", dataDir, "The data folder of the run (default: the per-user data folder)");
    cli.add_option("--content", contentDir, "The content folder to play (default: the installed content, else the source tree's)")
        ->capture_default_str();
    auto* liveFlag = cli.add_flag("--live", live, "Step on the wall clock even when the input is not a terminal");
    cli.add_flag("--script", script, "Play the input as a script on a fast clock even from a terminal")->excludes(liveFlag);
    cli.add_flag("--plain", plain, "Never redraw in place: print each new screen below the last");
    cli.add_flag("--screen-reader", screenReader,
                 "For a screen reader: say each new line, the numbered actions and balance changes once, in order");
    cli.add_option("--settle", options.settleSeconds, "Script: seconds a screen stays the same before the next line")
        ->check(CLI::Range(0.0, 60.0));
    cli.add_flag("--verbose", verbose, "Echo the game's log lines to standard error");
    CLI11_PARSE(cli, argc, argv);

    options.content.contentFolder = contentDir;
    if (const auto problem = game::ContentFolderProblem(options.content.contentFolder)) {
        std::cerr << "story_text: " << *problem << "\n";
        return 2;
    }
    options.dataFolder =
        dataDir.empty() ? engine::DefaultDataFolder(engine::kAppFolderName) : std::filesystem::path(dataDir);
    if (const auto problem = engine::DataFolderProblem(options.dataFolder)) {
        std::cerr << "story_text: " << *problem << "\n";
        return 2;
    }
    if (live) options.pace = app::text::Pace::Live;
    if (script) options.pace = app::text::Pace::Script;
    if (plain) options.redraw = false;
    options.screenReader = screenReader;
    // The log still goes to the data folder; on the terminal it would tear through the screens.
    engine::log::SetEcho(verbose);
    return app::text::RunText(options, STDIN_FILENO, std::cout);
}
