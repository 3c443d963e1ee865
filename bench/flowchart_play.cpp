// How fast the story runtime reads and plays a large chapter: 1,000 blocks, each 8 lines and a
// 3-option menu whose first option leads to the next block. The lines and menus are stand-ins
// for an instant-mode say (substitute, then go on) and an automatically answered menu.
// Targets: at least 1,000,000 lines per second; the chapter's JSON read in under 20 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <fmt/format.h>

#include "engine/engine.h"
#include "engine/log.h"
#include "flowchart/command_registry.h"
#include "flowchart/flowchart.h"
#include "flowchart/flowchart_loader.h"

namespace {

constexpr int kBlocks = 1000;
constexpr int kLinesPerBlock = 8;
constexpr int kOptionsPerMenu = 3;

long long gLines = 0;
std::string gLastLine;

// An instant-mode line: the text is prepared as a say would prepare it, then the block goes on.
class BenchSay : public flowchart::Command {
public:
    std::string storyText;
    static constexpr auto Fields() { return std::tuple{engine::Field("storyText", &BenchSay::storyText)}; }
    void OnEnter() override {
        gLastLine = GetFlowchart()->SubstituteVariables(storyText);
        ++gLines;
        Continue();
    }
};

struct Option {
    std::string text;
    flowchart::Block* target;
};
std::vector<Option> gOptions;
bool gAnswerAtEndOfFrame = false;

// One option of a menu; the last option of a run of menu commands answers the menu with its first
// option, at once or at the end of the frame as a tapped menu would.
class BenchMenu : public flowchart::Command {
public:
    std::string text;
    flowchart::BlockRef targetBlock;
    static constexpr auto Fields() {
        return std::tuple{engine::Field("text", &BenchMenu::text), engine::Field("targetBlock", &BenchMenu::targetBlock)};
    }
    void OnEnter() override {
        gOptions.push_back({GetFlowchart()->SubstituteVariables(text), Lookup(targetBlock)});
        const auto* next = ParentBlock()->CommandAt(CommandIndex() + 1);
        if (!dynamic_cast<const BenchMenu*>(next)) {
            flowchart::Block* chosen = gOptions.front().target;
            gOptions.clear();
            if (chosen && gAnswerAtEndOfFrame)
                GetFlowchart()->ExecuteBlockAtEndOfFrame(*chosen);
            else if (chosen)
                GetFlowchart()->ExecuteBlock(*chosen);
        }
        Continue();
    }
};

flowchart::CommandRegistry BenchRegistry() {
    auto registry = flowchart::StandardRegistry();
    registry.RegisterCommand<BenchSay>("Say");
    registry.RegisterCommand<BenchMenu>("Menu");
    return registry;
}

std::string ChapterJson() {
    std::string out = R"({"version": 1, "variables": [{"key": "playerName", "type": "String", "value": "Mira"}],)"
                      "\n\"blocks\": [\n";
    for (int b = 0; b < kBlocks; ++b) {
        out += fmt::format(R"({{"name": "B{}", "commands": [)", b);
        for (int l = 0; l < kLinesPerBlock; ++l)
            out += fmt::format(R"({{"type": "Say", "storyText": "Line {} of block {}, {{$playerName}}."}},)", l, b);
        for (int o = 0; o < kOptionsPerMenu; ++o) {
            const int target = b + 1 < kBlocks ? b + 1 : 0;
            out += fmt::format(R"({{"type": "Menu", "text": "Option {}", "targetBlock": "B{}"}})", o, target);
            out += o + 1 < kOptionsPerMenu ? "," : "";
        }
        out += b + 1 < kBlocks ? "]},\n" : "]}\n";
    }
    out += "]}\n";
    return out;
}

struct Stage {
    std::unique_ptr<engine::Engine> engine;
    flowchart::Flowchart* flowchart = nullptr;

    Stage() {
        engine::log::SetEcho(false);
        engine = std::make_unique<engine::Engine>();
        engine->Scenes().Register("Chapter", [](engine::Scene& scene) {
            auto& f = scene.CreateObject("Chapter").AddComponent<flowchart::Flowchart>();
            auto result = flowchart::ReadFlowchart(ChapterJson(), "bench", BenchRegistry());
            if (!result.ok) return;
            // Cut the loop back to the first block: the last block's menu leads nowhere.
            auto& last = *result.content.blocks.back();
            for (const auto& c : last.Commands())
                if (auto* menu = dynamic_cast<BenchMenu*>(c.get())) menu->targetBlock = {};
            f.SetContent(std::move(result.content));
        });
        engine->Scenes().LoadScene("Chapter");
        engine->Frame(engine::Engine::kStepSeconds);
        flowchart = engine->Find("Chapter")->GetComponent<flowchart::Flowchart>();
    }
    ~Stage() { engine::log::SetEcho(true); }
};

// Reading and building the chapter; freeing the built content (which a game does at scene
// unload, not at load) is left out of the time.
void BM_LoadChapterJson(benchmark::State& state) {
    const std::string json = ChapterJson();
    const auto registry = BenchRegistry();
    std::size_t commands = 0;
    for (auto _ : state) {
        auto result = flowchart::ReadFlowchart(json, "bench", registry);
        if (!result.ok) {
            state.SkipWithError("the chapter did not load");
            return;
        }
        state.PauseTiming();
        commands = 0;
        for (const auto& b : result.content.blocks) commands += static_cast<std::size_t>(b->CommandCount());
        result = {};
        state.ResumeTiming();
    }
    state.counters["commands"] = static_cast<double>(commands);
    state.counters["bytes"] = static_cast<double>(json.size());
}
BENCHMARK(BM_LoadChapterJson)->Unit(benchmark::kMillisecond);

// The whole chapter in one go: menus answered at once.
void BM_PlayChapter(benchmark::State& state) {
    Stage stage;
    gAnswerAtEndOfFrame = false;
    const long long before = gLines;
    for (auto _ : state) {
        stage.flowchart->ExecuteBlock("B0");
        benchmark::DoNotOptimize(gLastLine);
    }
    const double lines = static_cast<double>(gLines - before);
    state.counters["lines/s"] = benchmark::Counter(lines, benchmark::Counter::kIsRate);
    state.counters["lines/play"] = lines / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PlayChapter)->Unit(benchmark::kMillisecond);

// As a player's taps would: each menu starts the next block at the end of the frame, so the
// chapter takes one engine frame per block.
void BM_PlayChapterFrameByFrame(benchmark::State& state) {
    Stage stage;
    gAnswerAtEndOfFrame = true;
    const long long before = gLines;
    for (auto _ : state) {
        stage.flowchart->ExecuteBlock("B0");
        for (int frame = 0; frame < kBlocks + 1; ++frame) stage.engine->Frame(engine::Engine::kStepSeconds);
    }
    gAnswerAtEndOfFrame = false;
    const double lines = static_cast<double>(gLines - before);
    state.counters["lines/s"] = benchmark::Counter(lines, benchmark::Counter::kIsRate);
    state.counters["lines/play"] = lines / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PlayChapterFrameByFrame)->Unit(benchmark::kMillisecond);

}  // namespace
