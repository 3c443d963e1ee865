// How fast a chapter written as a story script loads, beside the same chapter as JSON: 1,000
// blocks, each a save point, a background change, 8 lines (half of them spoken, some with an
// expression), a set and a 3-option menu (one premium, one under a condition). Both are read
// with the game's command registry into flowchart content, the script through its compiler.
#include <benchmark/benchmark.h>

#include <string>

#include <fmt/format.h>

#include "engine/log.h"
#include "flowchart/flowchart_loader.h"
#include "flowchart/story_script_compiler.h"
#include "flowchart/story_script_loader.h"
#include "story/story_commands.h"

namespace {

constexpr int kBlocks = 1000;

std::string ChapterScript() {
    std::string out =
        "version: 1\ncharacters: Player, Theo\nbackgrounds: story_bg_bakery, story_bg_harbour, story_bg_station\n"
        "start: B0\n\nvar playerName = \"Mira\" public\nvar trust = 0\n";
    static const char* const kBackgrounds[] = {"story_bg_bakery", "story_bg_harbour", "story_bg_station"};
    for (int b = 0; b < kBlocks; ++b) {
        const int next = b + 1 < kBlocks ? b + 1 : 0;
        out += fmt::format("\n== B{}\nabout: Block {} of the bench.\nsave B{} id {}{}\nbackground {}\n", b, b, b, b,
                           b == 0 ? " start" : "", kBackgrounds[b % 3]);
        for (int l = 0; l < 8; ++l) {
            if (l % 4 == 0) out += fmt::format("Theo (grin): Line {} of block {}, {{$playerName}}.\n", l, b);
            else if (l % 2 == 0) out += fmt::format("Player: Line {} of block {}.\n", l, b);
            else out += fmt::format("The rain goes on, line {} of block {}.\n", l, b);
        }
        out += fmt::format("set trust += 1\nWhat now, {{$playerName}}?\n* Go on -> B{}\n* [5 gems] Look closer -> B{}\n"
                           "* {{trust > 2}} Ask Theo -> B{}\n",
                           next, next, next);
    }
    return out;
}

const std::string& Script() {
    static const std::string script = ChapterScript();
    return script;
}

const std::string& Json() {
    static const std::string json =
        flowchart::script::WriteChapterJson(flowchart::script::CompileScript(Script(), "bench.story").document);
    return json;
}

void BM_LoadChapterJson(benchmark::State& state) {
    const flowchart::CommandRegistry registry = game::StoryCommandRegistry();
    for (auto _ : state) {
        auto result = flowchart::ReadFlowchart(Json(), "bench.json", registry);
        if (!result.ok) state.SkipWithError(result.errors.front().c_str());
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Json().size()));
}
BENCHMARK(BM_LoadChapterJson)->Unit(benchmark::kMillisecond);

void BM_LoadChapterScript(benchmark::State& state) {
    const flowchart::CommandRegistry registry = game::StoryCommandRegistry();
    for (auto _ : state) {
        auto result = flowchart::script::ReadStoryScript(Script(), "bench.story", registry);
        if (!result.ok) state.SkipWithError(result.errors.front().c_str());
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Script().size()));
}
BENCHMARK(BM_LoadChapterScript)->Unit(benchmark::kMillisecond);

// The compiler alone, to see its share of the script's load.
void BM_CompileChapterScript(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(flowchart::script::CompileScript(Script(), "bench.story"));
}
BENCHMARK(BM_CompileChapterScript)->Unit(benchmark::kMillisecond);

}  // namespace
