// Speed of laying out one dialogue line with DejaVuSans, as the dialogue box does for every block
// of words it is about to write: plain, with rich-text markup, and on a cold font cache; and of
// counting its lines only.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/text_layout.h"

namespace {

// About 300 characters, the longest lines the chapters show in one box.
const std::string kLine =
    "You came back! I didn't think you would, not after what happened at the lake last summer. "
    "Listen \u2014 there's something I need to tell you before the others arrive, and it can't wait "
    "until tomorrow. Promise me you won't be angry? It's about your brother, and the letter he left for you "
    "on the kitchen table.";

const std::string kRichLine =
    "You came <b>back</b>! I didn't think you would, not after what happened at the <i>lake</i> last "
    "summer. <color=#ffcc00>Listen</color> \u2014 there's something I need to tell you before the others "
    "arrive, and it <b>can't</b> wait until tomorrow. Promise me you won't be <size=44>angry</size>? "
    "It's about your brother, and the letter he left for you on the kitchen table.";

engine::TextLayoutOptions DialogueBox() {
    engine::TextLayoutOptions o;
    o.style.size = 36;
    o.wrapWidth = 900;
    return o;
}

void BM_LayoutDialogueLine(benchmark::State& state, const std::string* text) {
    const engine::FreeTypeFonts fonts;
    const auto options = DialogueBox();
    benchmark::DoNotOptimize(engine::LayoutText(fonts, *text, options));  // warm the glyph cache
    for (auto _ : state) benchmark::DoNotOptimize(engine::LayoutText(fonts, *text, options));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text->size()));
}
BENCHMARK_CAPTURE(BM_LayoutDialogueLine, plain, &kLine);
BENCHMARK_CAPTURE(BM_LayoutDialogueLine, rich_text, &kRichLine);

// Counting the lines of an ASCII dialogue line, as the box does for the line being written: plain
// text is counted in one walk through the font's steps, the line with a dash the general way.
const std::string kAsciiLine =
    "You came back! I didn't think you would, not after what happened at the lake last summer. "
    "Listen - there's something I need to tell you before the others arrive, and it can't wait "
    "until tomorrow. Promise me you won't be angry? It's about your brother, and the letter he left for you "
    "on the kitchen table.";

void BM_CountDialogueLines(benchmark::State& state, const std::string* text) {
    const engine::FreeTypeFonts fonts;
    const auto options = DialogueBox();
    benchmark::DoNotOptimize(engine::CountTextLines(fonts, *text, options, 1000));  // warm the tables
    for (auto _ : state) benchmark::DoNotOptimize(engine::CountTextLines(fonts, *text, options, 1000));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text->size()));
}
BENCHMARK_CAPTURE(BM_CountDialogueLines, ascii, &kAsciiLine);
BENCHMARK_CAPTURE(BM_CountDialogueLines, general, &kLine);

// The first line of a chapter: faces opened and every glyph loaded.
void BM_LayoutDialogueLineColdFonts(benchmark::State& state) {
    const auto options = DialogueBox();
    for (auto _ : state) {
        const engine::FreeTypeFonts fonts;
        benchmark::DoNotOptimize(engine::LayoutText(fonts, kRichLine, options));
    }
}
BENCHMARK(BM_LayoutDialogueLineColdFonts)->Unit(benchmark::kMicrosecond);

}  // namespace
