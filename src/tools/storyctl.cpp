// storyctl: plays the game headless from a script, and checks content.
//   storyctl play --data-dir DIR --script FILE [--transcript] [--clock 2026-12-23T09:00:00Z]
//     exits non-zero at the first failed step, with a message naming the script line;
//   storyctl check [--content DIR]
//     loads every chapter of the catalogue as the game does and lists every mistake; exit 1 if any;
//   storyctl graph SCENE [--content DIR]
//     prints the chapter's block graph as Graphviz dot;
//   storyctl run CHAPTER [--content DIR] [--choose first|cycle|seed:N] [--lines N] [--instant] [--stats]
//     plays one chapter headless as a new player, answering its menus by the rule;
//   storyctl explore [--content DIR] [--book S1B1] [--max-states N] [--json FILE]
//     plays every path of a book and reports what no path reaches, dead ends, soft locks, ...; exit 1
//     on dead ends and soft locks;
//   storyctl commands [TYPE]
//     lists the command types chapter files may name, with their fields, kinds and defaults;
//   storyctl compile FILE.story [-o FILE.json], storyctl decompile FILE.json [-o FILE.story]
//     turn a story script into chapter JSON and back;
//   storyctl ids CHAPTER [--write] [--content DIR]
//     gives the commands and blocks of a chapter that lack an id the next free ones;
//   storyctl compat OLD_CONTENT NEW_CONTENT [--data-dir DIR]
//     tells what a content update does to saves: positions gone and their fallbacks, chapters,
//     variables and wardrobe items, and with a data folder that player's own saves.
#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include "content/chapter_scene.h"
#include "content/chapter_source.h"
#include "content/content_folder.h"
#include "content/game_boot.h"
#include "story/story_commands.h"
#include "engine/boot.h"
#include "engine/data_folder.h"
#include "engine/files.h"
#include "engine/headless/headless_driver.h"
#include "engine/log.h"
#include "tools/chapter_graph.h"
#include "tools/chapter_ids.h"
#include "tools/content_compat.h"
#include "tools/chapter_run.h"
#include "tools/closest_name.h"
#include "tools/command_listing.h"
#include "tools/content_check.h"
#include "tools/script_tools.h"
#include "tools/story_explorer.h"

namespace {

// strptime fills the fields and timegm reads them as UTC, so the machine's time zone plays no
// part. Parsing ends after the seconds, so 2026-12-23T09:00:00 gives the same instant with or
// without a trailing Z. On false, `out` keeps the value it had.
bool ParseUtc(const std::string& text, engine::WallTime& out) {
    // Zeroed because strptime is only sure to set the fields its format names, and timegm reads
    // others too.
    std::tm tm{};
    if (!strptime(text.c_str(), "%Y-%m-%dT%H:%M:%S", &tm)) return false;
    out = std::chrono::system_clock::from_time_t(timegm(&tm));
    return true;
}

// Everything the user passed in is checked before the driver is made, so a bad script path, clock,
// content folder or data folder returns 2 with no step played. A step that fails returns 1, which
// lets a calling shell script tell a broken set-up from a broken story.
int Play(const std::filesystem::path& dataDir, const std::filesystem::path& scriptFile, bool transcript,
         const std::string& clockText, bool verbose, const std::filesystem::path& contentFolder) {
    auto text = engine::ReadText(scriptFile);
    if (!text) {
        std::cerr << "storyctl: cannot read the script " << scriptFile << "\n";
        return 2;
    }
    auto script = engine::ParsePlayScript(*text);
    engine::WallTime start = std::chrono::system_clock::now();
    // Without --clock the text is empty, the parse is skipped and the run starts at the present
    // time set above.
    if (!clockText.empty() && !ParseUtc(clockText, start)) {
        std::cerr << "storyctl: --clock wants a UTC time like 2026-12-23T09:00:00, got " << clockText << "\n";
        return 2;
    }
    if (const auto problem = game::ContentFolderProblem(contentFolder)) {
        std::cerr << "storyctl: " << *problem << "\n";
        return 2;
    }
    if (const auto problem = engine::DataFolderProblem(dataDir)) {
        std::cerr << "storyctl: " << *problem << "\n";
        return 2;
    }
    // Set before the driver exists, so that the log lines of the boot follow --verbose too.
    engine::log::SetEcho(verbose);
    const game::ContentPaths paths{contentFolder};
    // The driver is handed a way to boot and not a booted game: it supplies the folder and the
    // clock with each call, while the content paths are fixed here, copied into the lambda.
    auto boot = [paths](const std::filesystem::path& folder, std::shared_ptr<engine::WallClock> clock) {
        engine::BootOptions options;
        options.dataFolder = folder;
        options.wallClock = std::move(clock);
        return game::BootGame(std::move(options), paths);
    };
    engine::HeadlessDriver driver(boot, dataDir, start);
    // Has to come before Run, or the lines of the steps already played would be missing from the
    // output.
    if (transcript) driver.EchoTranscript(&std::cout);
    auto result = driver.Run(script, std::cout);
    // The script is over, whether it held or not: the game closes as the app does, and saves.
    driver.EndRun();
    if (!result.ok) {
        std::cerr << scriptFile.string() << ": " << result.message << "\n";
        return 1;
    }
    // The engine is asked for its scene after EndRun, so ending the run must leave the engine in
    // place for as long as the driver lives.
    if (transcript) std::cout << "-- end of script; active scene: " << driver.GetEngine().Scenes().ActiveSceneName() << "\n";
    return 0;
}

// The mistakes are this command's result, so they go to standard output and not to the error
// stream. Warnings are listed ahead of errors and are left out of the closing count; the exit code
// follows report.Ok().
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

// Works on the chapter's JSON document, whichever form the chapter is written in. A chapter that
// yields no document returns 2, one whose text does not parse returns 1, and in both cases
// standard output stays empty, so a pipe into Graphviz never gets half a graph.
int Graph(const std::filesystem::path& contentFolder, const std::string& sceneName) {
    const game::ContentPaths paths{contentFolder};
    const std::filesystem::path file = game::ChapterFile(paths, sceneName);
    const game::ChapterSource source = game::ReadChapterSource(file);
    if (!source.json) {
        std::cerr << "storyctl: cannot read " << file.string() << "\n";
        return 2;
    }
    const nlohmann::json json = nlohmann::json::parse(*source.json, nullptr, false);
    if (json.is_discarded()) {
        std::cerr << "storyctl: " << file.string() << " is not JSON; storyctl check says where\n";
        return 1;
    }
    const flowchart::CommandRegistry registry = game::StoryCommandRegistry();
    std::cout << storyctl::ChapterGraphDot(storyctl::ReadChapterGraph(json, &registry), sceneName);
    return 0;
}

// Takes the options by value because the content folder is filled in here; the parser sets only
// the book and the bound on states.
int Explore(const std::filesystem::path& contentFolder, storyctl::ExploreOptions options, const std::string& jsonFile) {
    if (const auto problem = game::ContentFolderProblem(contentFolder)) {
        std::cerr << "storyctl: " << *problem << "\n";
        return 2;
    }
    options.contentFolder = contentFolder;
    std::string problem;
    const storyctl::ExploreReport report = storyctl::ExploreBook(options, problem);
    // An unknown book is told only through `problem`. The report that comes back with it has no
    // chapters and must not be printed as a result.
    if (!problem.empty()) {
        std::cerr << "storyctl explore: " << problem << "\n";
        return 2;
    }
    // Printed before the JSON file is tried, so a long search is not lost when that file cannot be
    // written. In that case 2 is returned even if the report has failing findings.
    std::cout << storyctl::ReportText(report);
    if (!jsonFile.empty() && !engine::WriteAtomic(jsonFile, storyctl::ReportJson(report))) {
        std::cerr << "storyctl explore: cannot write " << jsonFile << "\n";
        return 2;
    }
    return report.FailingCount() > 0 ? 1 : 0;
}

// With no name it lists all types, with a known name that type alone. An unknown name returns 2,
// with the message on the error stream.
int Commands(const std::string& typeName) {
    const flowchart::CommandRegistry registry = game::StoryCommandRegistry();
    if (typeName.empty()) {
        std::cout << storyctl::ListCommandTypes(registry);
        return 0;
    }
    const std::string listing = storyctl::ListCommandType(registry, typeName);
    // An empty listing is how an unknown type shows itself; there is no separate lookup.
    if (!listing.empty()) {
        std::cout << listing;
        return 0;
    }
    // Event handler names join the candidates, so a misspelt handler gets a suggestion as well.
    // When nothing is close enough the name found is empty and the hint is left out of the
    // message.
    std::vector<std::string> names = registry.CommandTypeNames();
    for (std::string& name : registry.EventHandlerTypeNames()) names.push_back(std::move(name));
    const std::string near = storyctl::ClosestName(typeName, names, 3);
    std::cerr << fmt::format("storyctl commands: no command type \"{}\"{} (storyctl commands lists them all)\n", typeName,
                             near.empty() ? std::string() : fmt::format("; did you mean \"{}\"?", near));
    return 2;
}

// Names an unknown subcommand or option as such, with the closest valid one, before the parser
// would report something else first (a required option missing).
std::optional<std::string> UnknownArgument(int argc, char** argv, const std::vector<const CLI::App*>& subcommands) {
    // A bare call and a call for help are left to the parser, which answers both itself.
    if (argc < 2) return std::nullopt;
    const std::string first = argv[1];
    if (first == "-h" || first == "--help") return std::nullopt;
    std::vector<std::string> names;
    const CLI::App* chosen = nullptr;
    // Runs on after a match, because the messages below print or search the full list of names.
    for (const CLI::App* sub : subcommands) {
        names.push_back(sub->get_name());
        if (sub->get_name() == first) chosen = sub;
    }
    const auto hint = [](const std::string& name, const std::vector<std::string>& valid) {
        const std::string near = storyctl::ClosestName(name, valid, 3);
        return near.empty() ? std::string() : fmt::format("; did you mean '{}'?", near);
    };
    if (!chosen) {
        // rfind from position 0 can only match at the start, so this asks whether the word begins
        // with a dash. In "storyctl --content DIR check" the first word is --content, and the user
        // is told to put the subcommand first.
        if (first.rfind('-', 0) == 0)
            return fmt::format("storyctl: unknown option '{}': a subcommand comes first ({})", first,
                               fmt::join(names, ", "));
        return fmt::format("storyctl: unknown subcommand '{}'{}", first, hint(first, names));
    }
    std::vector<std::string> options{"--help", "-h"};
    // CLI11 keeps these names without their dashes, so they are put back here: "-o,--output" is
    // stored as o and output and becomes -o and --output. A positional such as FILE has neither
    // kind of name and adds nothing.
    for (const CLI::Option* option : chosen->get_options()) {
        for (const std::string& name : option->get_lnames()) options.push_back("--" + name);
        for (const std::string& name : option->get_snames()) options.push_back("-" + name);
    }
    for (int i = 2; i < argc; ++i) {
        const std::string argument = argv[i];
        // Values are not paired with their options here. A word without a leading dash, or a lone
        // dash, is passed over and left to the parser.
        if (argument.size() < 2 || argument.front() != '-') continue;  // values and positionals
        // Cuts a value joined with an equals sign: --lines=20 is looked up as --lines. Without the
        // sign, find gives npos and substr keeps the whole word.
        const std::string name = argument.substr(0, argument.find('='));
        if (std::find(options.begin(), options.end(), name) != options.end()) continue;
        return fmt::format("storyctl {}: unknown option '{}'{}", chosen->get_name(), name, hint(name, options));
    }
    // Means only that each option name is known; missing or malformed values are still the
    // parser's to report.
    return std::nullopt;
}

}  // namespace

// Declares the subcommands, looks for unknown names, parses, then calls the one handler chosen and
// returns its exit code. The options are bound by reference to locals of this function, which
// therefore have to be declared here and outlive the parse.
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

    // One variable serves the --content option of every subcommand that has one, which works
    // because a single subcommand runs per call. It must hold the default before the parse, since
    // an option that is not given leaves it untouched.
    std::string contentDir = game::ContentPaths{}.contentFolder.string();
    play->add_option("--content", contentDir, "The content folder to play (default: the game's own)");
    auto* check = app.add_subcommand("check", "Load every chapter of the catalogue and report every mistake");
    check->add_option("--content", contentDir, "The content folder (default: the game's own)");
    auto* graph = app.add_subcommand("graph", "Print a chapter's block graph as Graphviz dot");
    std::string sceneName;
    graph->add_option("SCENE", sceneName, "The chapter scene, e.g. S1B1C1")->required();
    graph->add_option("--content", contentDir, "The content folder (default: the game's own)");

    auto* commands = app.add_subcommand("commands", "List the command types of chapter files with their fields");
    std::string typeName;
    commands->add_option("TYPE", typeName, "Only this command type, e.g. Say");

    auto* compile = app.add_subcommand("compile", "Compile a story script (.story) to chapter JSON");
    auto* decompile = app.add_subcommand("decompile", "Write a chapter JSON file as a story script");
    std::string scriptIn, scriptOut;
    for (CLI::App* sub : {compile, decompile}) {
        sub->add_option("FILE", scriptIn, "The file to read")->required();
        sub->add_option("-o,--output", scriptOut, "The file to write (default: standard output)");
    }

    auto* ids = app.add_subcommand("ids", "Give the commands and blocks of a chapter that lack an id the next free ones");
    std::string idsChapter;
    bool idsWrite = false;
    ids->add_option("CHAPTER", idsChapter, "A .story or .json chapter file, or a scene such as S1B1C1")->required();
    ids->add_flag("--write", idsWrite, "Write the ids into the file (without it, only tell what is missing)");
    ids->add_option("--content", contentDir, "The content folder a scene name is looked up in (default: the game's own)");

    auto* compat = app.add_subcommand("compat", "Tell what a content update does to saves and progress");
    std::string compatOld, compatNew, compatData;
    compat->add_option("OLD_CONTENT", compatOld, "The content folder the saves were made with")->required();
    compat->add_option("NEW_CONTENT", compatNew, "The content folder of the update")->required();
    compat->add_option("--data-dir", compatData, "A player's data folder: what happens to its saves");

    auto* run = app.add_subcommand("run", "Play one chapter headless as a new player, answering menus by a rule");
    // Options write straight into this struct, so its own initial values are the defaults. The
    // content folder is the exception: it goes through contentDir and is copied in after the
    // parse.
    storyctl::RunOptions runOptions;
    run->add_option("CHAPTER", runOptions.chapter, "The chapter's scene (S1B1C3) or save key")->required();
    run->add_option("--content", contentDir, "The content folder (default: the game's own)");
    run->add_option("--choose", runOptions.choose, "first, cycle (option k mod n at the k-th menu) or seed:N");
    run->add_option("--lines", runOptions.maxLines, "Stop after this many lines");
    run->add_flag("--instant", runOptions.instant, "Write each line at once (the player still taps for each)");
    run->add_flag("--stats", runOptions.stats, "Print the lines per second and the peak memory");

    auto* explore = app.add_subcommand("explore", "Play every path of a book headless and report what the paths find");
    storyctl::ExploreOptions exploreOptions;
    std::string exploreJson;
    explore->add_option("--content", contentDir, "The content folder (default: the game's own)");
    // The defaults named in this help text and the next repeat the initial values in
    // ExploreOptions; change them together.
    explore->add_option("--book", exploreOptions.book, "The book's save key (default S1B1)");
    explore->add_option("--max-states", exploreOptions.maxStates, "The most decision points to explore (default 2500)");
    explore->add_option("--json", exploreJson, "Also write the report as JSON to this file");

    // Runs on the raw arguments, ahead of the parse. A new subcommand must be added to this list
    // as well as to the app, or its name is turned away here as unknown before the parser sees it.
    if (const auto unknown = UnknownArgument(argc, argv, {play, check, graph, run, explore, commands, compile, decompile, ids,
                                                     compat})) {
        std::cerr << *unknown << "\nRun storyctl --help for the subcommands and their options.\n";
        return 2;
    }
    // The macro returns from main by itself on a call for help or a parse error, with CLI11's own
    // exit code, so the lines below see only complete arguments.
    CLI11_PARSE(app, argc, argv);
    if (play->parsed()) return Play(dataDir, scriptFile, transcript, clockText, verbose, contentDir);
    if (check->parsed()) return Check(contentDir);
    if (graph->parsed()) return Graph(contentDir, sceneName);
    if (commands->parsed()) return Commands(typeName);
    if (compile->parsed()) return storyctl::CompileScriptFile(scriptIn, scriptOut, std::cout, std::cerr);
    if (decompile->parsed()) return storyctl::DecompileChapterFile(scriptIn, scriptOut, std::cout, std::cerr);
    if (ids->parsed()) return storyctl::ChapterIds(idsChapter, contentDir, idsWrite, std::cout, std::cerr);
    if (compat->parsed()) return storyctl::Compat(compatOld, compatNew, compatData, std::cout, std::cerr);
    if (run->parsed()) {
        // Play and Explore make this check themselves; for run it is made here, so that a bad
        // folder ends with the same message and code 2 before RunChapter starts.
        if (const auto problem = game::ContentFolderProblem(contentDir)) {
            std::cerr << "storyctl: " << *problem << "\n";
            return 2;
        }
        runOptions.contentFolder = contentDir;
        return storyctl::RunChapter(runOptions, std::cout, std::cerr);
    }
    if (explore->parsed()) return Explore(contentDir, exploreOptions, exploreJson);
    // One subcommand is required and each has its branch above, so a successful parse does not get
    // here. A subcommand added without a branch would, and would end with 0 having done nothing.
    return 0;
}
