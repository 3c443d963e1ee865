// How fast a chapter loads into the real chapter scene: the shipped last chapter read against the
// built scene (its object names resolved as the game resolves them), the same chapter grown to
// 10, 100 and 1,000 copies of its blocks, a generated chapter of 100 to 10,000 knots to see the
// growth, and the whole scene build.
// Target: at most 9.5 ms per MB of chapter JSON, object lookup included.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "content/chapter_scene.h"
#include "content/chapter_source.h"
#include "content/game_boot.h"
#include "engine/boot.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "flowchart/flowchart_loader.h"
#include "story/story_commands.h"
#include "tools/chapter_generator.h"

namespace {

namespace fs = std::filesystem;

const char* kScene = "S1B1C5";

// A data folder of its own for the run, removed at the end.
struct ScratchFolder {
    fs::path path;
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "chapter-load-XXXXXX").string();
        path = mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
    }
    ~ScratchFolder() {
        std::error_code error;
        if (!path.empty()) fs::remove_all(path, error);
    }
};

// The game booted headless, the catalogue shown, then the chapter scene built.
struct BuiltChapter {
    ScratchFolder data;
    game::ContentPaths paths;
    std::unique_ptr<engine::Engine> engine;
    engine::Scene* scene = nullptr;

    explicit BuiltChapter(const char* sceneName = kScene, const fs::path& content = {}) {
        engine::log::SetEcho(false);
        if (!content.empty()) paths.contentFolder = content;
        engine::BootOptions options;
        options.dataFolder = data.path;
        options.logToFile = false;
        engine = game::BootGame(std::move(options), paths);
        engine->Frame(engine::Engine::kStepSeconds);
        engine->Scenes().LoadScene(sceneName);
        engine->Frame(engine::Engine::kStepSeconds);
        scene = engine->Scenes().GetScene(sceneName);
    }
    ~BuiltChapter() {
        engine.reset();
        engine::log::SetEcho(true);
    }
};

// The chapter with its blocks repeated `copies` times; every copy's names, and every string of its
// commands that names a block, carry the copy's suffix, so the copies jump among themselves.
std::string GrownChapter(const std::string& text, int copies) {
    nlohmann::ordered_json chapter = nlohmann::ordered_json::parse(text);
    std::set<std::string> names;
    for (const auto& block : chapter["blocks"]) names.insert(block["name"].get<std::string>());
    nlohmann::ordered_json blocks = nlohmann::ordered_json::array();
    for (int copy = 0; copy < copies; ++copy) {
        const std::string suffix = copy == 0 ? "" : fmt::format("_{}", copy);
        for (nlohmann::ordered_json block : chapter["blocks"]) {
            block["name"] = block["name"].get<std::string>() + suffix;
            if (copy > 0) block.erase("itemId");  // the loader numbers the copies' blocks and commands
            for (auto& command : block["commands"]) {
                if (copy > 0) command.erase("itemId");
                for (auto& [key, value] : command.items()) {
                    if (value.is_string() && names.count(value.get<std::string>()))
                        value = value.get<std::string>() + suffix;
                }
            }
            blocks.push_back(std::move(block));
        }
    }
    chapter["blocks"] = std::move(blocks);
    return chapter.dump(1);
}

double ThreadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Reads `json` into the built scene, as the scene build reads its chapter, and reports ms per MB.
void ReadIntoScene(benchmark::State& state, const BuiltChapter& built, const std::string& json) {
    const flowchart::CommandRegistry registry = game::StoryCommandRegistry();
    // Time on this thread's clock, so other work on the machine does not count.
    double reading = 0;
    for (auto _ : state) {
        const double start = ThreadMilliseconds();
        flowchart::LoadOptions options;
        options.findObject = flowchart::SceneObjectResolver(*built.scene);
        auto result = flowchart::ReadFlowchart(json, "bench", registry, options);
        reading += ThreadMilliseconds() - start;
        if (!result.ok) {
            state.SkipWithError(result.errors.front().c_str());
            return;
        }
        state.PauseTiming();
        result = {};
        state.ResumeTiming();
    }
    const double megabytes = static_cast<double>(json.size()) / (1024.0 * 1024.0);
    state.counters["MB"] = megabytes;
    state.counters["ms/MB"] = reading / (static_cast<double>(state.iterations()) * megabytes);
}

void BM_ReadChapterIntoBuiltScene(benchmark::State& state) {
    BuiltChapter built;
    // The shipped chapter is a story script: read as the game reads it, compiled to its JSON.
    const auto text = game::ReadChapterSource(game::ChapterFile(built.paths, kScene)).json;
    if (!built.scene || !text) {
        state.SkipWithError("the chapter scene was not built");
        return;
    }
    ReadIntoScene(state, built, GrownChapter(*text, static_cast<int>(state.range(0))));
}
BENCHMARK(BM_ReadChapterIntoBuiltScene)->Arg(1)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// A generated chapter of N knots (lines, conditions, counters, menus) into its built scene.
void BM_ReadGeneratedChapter(benchmark::State& state) {
    ScratchFolder content;
    const int knots = static_cast<int>(state.range(0));
    if (auto problem = game::WriteGeneratedContent(game::ContentPaths{}.contentFolder, content.path, knots)) {
        state.SkipWithError(problem->c_str());
        return;
    }
    BuiltChapter built(game::kGeneratedChapterScene, content.path);
    if (!built.scene) {
        state.SkipWithError("the chapter scene was not built");
        return;
    }
    ReadIntoScene(state, built, game::GenerateChapterJson(knots));
    state.counters["ms/knot"] = state.counters["ms/MB"] * state.counters["MB"] / knots;
}
BENCHMARK(BM_ReadGeneratedChapter)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The whole scene build as a player's tap on PLAY starts it: objects, characters and the chapter.
void BM_BuildChapterScene(benchmark::State& state) {
    BuiltChapter built;
    if (!built.scene) {
        state.SkipWithError("the chapter scene was not built");
        return;
    }
    for (auto _ : state) {
        built.engine->Scenes().LoadScene(kScene);
        built.engine->Frame(engine::Engine::kStepSeconds);
    }
}
BENCHMARK(BM_BuildChapterScene)->Unit(benchmark::kMillisecond);

}  // namespace
