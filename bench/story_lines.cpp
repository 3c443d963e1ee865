// How fast a chapter plays through the real presentation: 1,000 blocks, each 8 say lines (half of
// them spoken by a character) and a 3-option menu whose first option leads to the next block.
// The say dialogue's writer runs in instant mode past every wait for input; each menu is answered
// by pressing its first option, whose block starts at the end of the frame as a tap's would.
// Targets: at least 1,000,000 lines per second; the chapter's JSON read in under 20 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <fmt/format.h>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "flowchart/character.h"
#include "flowchart/command_registry.h"
#include "flowchart/dialog_input.h"
#include "flowchart/flowchart.h"
#include "flowchart/flowchart_loader.h"
#include "flowchart/menu_dialog.h"
#include "flowchart/say_dialog.h"
#include "flowchart/writer.h"

namespace {

constexpr int kBlocks = 1000;
constexpr int kLinesPerBlock = 8;
constexpr int kOptionsPerMenu = 3;

std::string ChapterJson() {
    std::string out = R"({"version": 1, "variables": [{"key": "playerName", "type": "String", "value": "Mira"}],)"
                      "\n\"blocks\": [\n";
    for (int b = 0; b < kBlocks; ++b) {
        out += fmt::format(R"({{"name": "B{}", "commands": [)", b);
        for (int l = 0; l < kLinesPerBlock; ++l) {
            const char* speaker = l % 2 == 0 ? R"("character": "Mira", )" : "";
            out += fmt::format(R"({{"type": "Say", {}"storyText": "Line {} of block {}, {{b}}{{$playerName}}{{/b}}.{{wi}}"}},)",
                               speaker, l, b);
        }
        for (int o = 0; o < kOptionsPerMenu; ++o) {
            const int target = b + 1 < kBlocks ? b + 1 : 0;
            out += fmt::format(R"({{"type": "Menu", "text": "Option {} for {{$playerName}}", "targetBlock": "B{}"}})",
                               o, target);
            out += o + 1 < kOptionsPerMenu ? "," : "";
        }
        out += b + 1 < kBlocks ? "]},\n" : "]}\n";
    }
    out += "]}\n";
    return out;
}

// A chapter scene: the flowchart, one character, a say dialogue and a menu of three buttons.
struct Chapter {
    std::unique_ptr<engine::Engine> engine;
    flowchart::Flowchart* flowchart = nullptr;
    flowchart::MenuDialog* menu = nullptr;
    flowchart::Writer* writer = nullptr;

    Chapter() {
        engine::log::SetEcho(false);
        engine = std::make_unique<engine::Engine>();
        engine->Scenes().Register("Chapter", [](engine::Scene& scene) {
            auto& f = scene.CreateObject("Chapter").AddComponent<flowchart::Flowchart>();
            scene.CreateObject("Mira").AddComponent<flowchart::Character>().nameText = "{$playerName}";
            engine::GameObject& ui = scene.CreateObject("UI");
            ui.AddComponent<engine::Canvas>();
            engine::GameObject& box = ui.CreateChild("SayDialog");
            auto& story = box.CreateChild("StoryText").AddComponent<engine::Text>();
            auto& name = box.CreateChild("NameText").AddComponent<engine::Text>();
            auto& w = box.AddComponent<flowchart::Writer>();
            w.instant = true;
            w.instantSkipsInputWaits = true;
            box.AddComponent<flowchart::DialogInput>();
            auto& say = box.AddComponent<flowchart::SayDialog>();
            say.storyText = &story;
            say.nameText = &name;
            engine::GameObject& menuObject = ui.CreateChild("MenuDialog");
            for (int i = 0; i < kOptionsPerMenu; ++i) {
                engine::GameObject& option = menuObject.CreateChild(fmt::format("Option{}", i));
                option.AddComponent<engine::Image>();
                option.AddComponent<engine::Button>();
                option.CreateChild("Label").AddComponent<engine::Text>();
            }
            menuObject.AddComponent<flowchart::MenuDialog>();

            flowchart::LoadOptions options;
            options.findObject = flowchart::SceneObjectResolver(scene);
            auto result = flowchart::ReadFlowchart(ChapterJson(), "bench", flowchart::StandardRegistry(), options);
            if (!result.ok) return;
            f.SetContent(std::move(result.content));
        });
        engine->Scenes().LoadScene("Chapter");
        engine->Frame(engine::Engine::kStepSeconds);
        flowchart = engine->Find("Chapter")->GetComponent<flowchart::Flowchart>();
        menu = engine->FindObjectOfType<flowchart::MenuDialog>(true);
        writer = engine->FindObjectOfType<flowchart::Writer>(true);
    }
    ~Chapter() {
        engine.reset();
        engine::log::SetEcho(true);
    }
};

void BM_LoadChapterWithSayAndMenu(benchmark::State& state) {
    const std::string json = ChapterJson();
    const auto registry = flowchart::StandardRegistry();
    for (auto _ : state) {
        auto result = flowchart::ReadFlowchart(json, "bench", registry);
        if (!result.ok) {
            state.SkipWithError("the chapter did not load");
            return;
        }
        state.PauseTiming();
        result = {};
        state.ResumeTiming();
    }
    state.counters["bytes"] = static_cast<double>(json.size());
}
BENCHMARK(BM_LoadChapterWithSayAndMenu)->Unit(benchmark::kMillisecond);

// The whole chapter: every block's lines are written, then its menu answered; one frame a block.
// A play's line count is checked once before timing.
void BM_PlayChapterThroughDialogues(benchmark::State& state) {
    Chapter chapter;
    if (!chapter.flowchart || !chapter.menu || chapter.flowchart->Blocks().size() != kBlocks) {
        state.SkipWithError("the chapter scene was not built");
        return;
    }
    // Plays one block: answers the menu shown, and the next block runs at the end of the frame.
    auto playBlock = [&chapter] {
        if (chapter.menu->DisplayedOptionsCount() != kOptionsPerMenu) return false;
        chapter.menu->OnOptionPressed(0);
        chapter.engine->Frame(engine::Engine::kStepSeconds);
        return true;
    };
    // The last block's menu leads back to the first, so the chapter plays round and round.
    chapter.flowchart->ExecuteBlock("B0");
    {
        long long written = 0;
        auto counter = flowchart::Writer::onWriterState.Subscribe([&](flowchart::Writer&, flowchart::WriterState s) {
            if (s == flowchart::WriterState::End) ++written;
        });
        for (int block = 0; block < kBlocks; ++block) playBlock();
        if (written != kBlocks * kLinesPerBlock) {
            state.SkipWithError(fmt::format("a play wrote {} lines", written).c_str());
            return;
        }
    }
    long long lines = 0;
    for (auto _ : state) {
        for (int block = 0; block < kBlocks; ++block) {
            if (!playBlock()) {
                state.SkipWithError("a menu was not shown");
                return;
            }
        }
        lines += kBlocks * kLinesPerBlock;
        benchmark::DoNotOptimize(chapter.writer->DisplayText());
    }
    state.counters["lines/s"] = benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlayChapterThroughDialogues)->Unit(benchmark::kMillisecond);

}  // namespace
