// How fast the game's real chapter scene plays a generated chapter: the scene as the game builds it
// (dialogue box sizing, name plate, portraits, HUD) with the writer instant and past every wait for
// input, menu k answered with option k mod n. Run at 100, 1,000 and 10,000 knots: a step costs the
// same whatever the chapter's length. Target: at least 1,000,000 lines per second.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include <fmt/format.h>

#include "content/chapter_scene.h"
#include "content/content_records.h"
#include "content/game_boot.h"
#include "engine/analytics_service.h"
#include "engine/boot.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/log.h"
#include "flowchart/flowchart.h"
#include "flowchart/menu_dialog.h"
#include "flowchart/writer.h"
#include "tools/chapter_generator.h"

namespace {

namespace fs = std::filesystem;

constexpr long long kLinesPerRound = 100000;  // one timed round, as the side-by-side figures were taken
constexpr int kFramesForAMenu = 600;          // a knot that needs more frames than this is stuck

// The game booted on a generated content folder, with the generated chapter's scene loaded and
// its first menu shown.
struct GeneratedChapterScene {
    fs::path folder;
    std::unique_ptr<engine::Engine> engine;
    flowchart::MenuDialog* menu = nullptr;
    flowchart::Writer* writer = nullptr;
    std::string problem;
    long long menusAnswered = 0;
    long long frames = 0;  // played by PlayKnot

    explicit GeneratedChapterScene(int knots) {
        engine::log::SetEcho(false);
        std::string pattern = (fs::temp_directory_path() / "chapter-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            problem = "no temporary folder";
            return;
        }
        folder = pattern;
        if (auto failed = game::WriteGeneratedContent(STORY_CONTENT_DIR, folder / "content", knots)) {
            problem = *failed;
            return;
        }
        engine::BootOptions options;
        options.dataFolder = folder / "data";
        options.logToFile = false;
        // The catalogue first: it creates the managers that live across scenes.
        engine = game::BootGame(std::move(options), game::ContentPaths{folder / "content"});
        Step(30);
        engine->Scenes().LoadScene(game::kGeneratedChapterScene);
        Step(2);
        writer = engine->FindObjectOfType<flowchart::Writer>(true);
        menu = engine->FindObjectOfType<flowchart::MenuDialog>(true);
        if (!writer || !menu) {
            problem = "the chapter scene has no writer or no menu";
            return;
        }
        writer->instant = true;
        writer->instantSkipsInputWaits = true;
        // The start block runs a moment after the scene has loaded.
        for (int frame = 0; frame < kFramesForAMenu * 2 && menu->DisplayedOptionsCount() == 0; ++frame) Step(1);
        if (menu->DisplayedOptionsCount() == 0) problem = "the chapter never showed its first menu";
    }
    ~GeneratedChapterScene() {
        if (engine) {
            if (auto* analytics = engine->Service<engine::AnalyticsService>()) analytics->WaitForDependencyCheck();
        }
        engine.reset();
        if (!folder.empty()) engine::DeleteRecursive(folder);
        engine::log::SetEcho(true);
    }

    void Step(int frames) {
        for (int i = 0; i < frames; ++i) engine->Frame(engine::Engine::kStepSeconds);
    }

    // Answers the menu shown and plays frames until the next knot's menu shows. False when stuck.
    bool PlayKnot() {
        const int options = menu->DisplayedOptionsCount();
        if (options == 0) return false;
        menu->OnOptionPressed(static_cast<int>(menusAnswered++ % options));
        for (int frame = 0; frame < kFramesForAMenu; ++frame) {
            Step(1);
            ++frames;
            if (menu->DisplayedOptionsCount() > 0) return true;
        }
        return false;
    }
};

void BM_RealChapterSceneLines(benchmark::State& state) {
    GeneratedChapterScene scene(static_cast<int>(state.range(0)));
    if (!scene.problem.empty()) {
        state.SkipWithError(scene.problem.c_str());
        return;
    }
    long long written = 0;
    auto counter = flowchart::Writer::onWriterState.Subscribe([&](flowchart::Writer&, flowchart::WriterState s) {
        if (s == flowchart::WriterState::End) ++written;
    });
    // One knot untimed: every knot writes the same number of lines, or the figure means nothing.
    if (!scene.PlayKnot() || written != game::kGeneratedLinesPerKnot) {
        state.SkipWithError(fmt::format("a knot wrote {} lines", written).c_str());
        return;
    }
    written = 0;
    scene.frames = 0;
    long long knots = 0;
    const long long knotsPerRound = kLinesPerRound / game::kGeneratedLinesPerKnot;
    for (auto _ : state) {
        for (long long knot = 0; knot < knotsPerRound; ++knot) {
            if (!scene.PlayKnot()) {
                state.SkipWithError("a knot's menu never showed");
                return;
            }
        }
        knots += knotsPerRound;
    }
    if (written != knots * game::kGeneratedLinesPerKnot) {
        state.SkipWithError(fmt::format("{} lines written in {} knots", written, knots).c_str());
        return;
    }
    state.counters["lines/s"] = benchmark::Counter(static_cast<double>(written), benchmark::Counter::kIsRate);
    state.counters["frames/knot"] = static_cast<double>(scene.frames) / static_cast<double>(knots);
    state.counters["time/line"] = benchmark::Counter(static_cast<double>(written),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// A fixed number of rounds: every size plays the same 300,000 lines.
BENCHMARK(BM_RealChapterSceneLines)->Arg(100)->Arg(1000)->Arg(10000)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
