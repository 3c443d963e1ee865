// Feeds the text layout with the game's fonts: the first four bytes choose the options (wrap
// width, wrapping, markup, size, style, line spacing), the rest is the text. The same input
// must give the same lines.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "engine/font.h"
#include "engine/text_layout.h"
#include "fuzz_scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4 || size > 4096) return 0;
    static engine::FreeTypeFonts fonts;
    engine::TextLayoutOptions options;
    options.wrapWidth = data[0] * 4.0 - 8;
    options.wrap = (data[1] & 1) != 0;
    options.richText = (data[1] & 2) != 0;
    options.style.bold = (data[1] & 4) != 0;
    options.style.italic = (data[1] & 8) != 0;
    options.style.size = 1 + data[2] % 96;
    options.lineSpacing = (data[3] % 40) / 10.0 - 0.5;
    const auto text = story_fuzz::AsText(data + 4, size - 4);

    const auto first = engine::LayoutText(fonts, text, options);
    const auto second = engine::LayoutText(fonts, text, options);
    bool same = first.lines.size() == second.lines.size() && first.height == second.height;
    for (size_t i = 0; same && i < first.lines.size(); ++i) same = first.lines[i].text == second.lines[i].text;
    if (!same) {
        std::fprintf(stderr, "text layout: the same input gave other lines\n");
        std::abort();
    }
    return 0;
}
