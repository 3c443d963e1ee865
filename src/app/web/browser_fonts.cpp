/*
 * Each style becomes a CSS font string, which is both what the browser is asked with and the key
 * of a cached face. FaceOf measures ascent and line height when it first meets a font, and Advance
 * fills that face's character widths as texts need them. The caches are mutable because measuring
 * is const to callers, and entries are never dropped.
 */
#include "app/web/browser_fonts.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

// The page answers from a canvas whose font is set to `font` (see web/page/story_page.js).
EM_JS(double, story_measure_advance, (const char* font, int codePoint), {
    return StoryPage.measureAdvance(UTF8ToString(font), codePoint);
});
// HEAPF64 is indexed in doubles, so the byte address is divided by 8: address 1600 is index 200,
// and the descent goes to 201. The pointer must be 8-byte aligned with room for two doubles.
EM_JS(void, story_measure_face, (const char* font, double* ascentAndDescent), {
    const m = StoryPage.measureFace(UTF8ToString(font));
    HEAPF64[ascentAndDescent >> 3] = m.ascent;
    HEAPF64[(ascentAndDescent >> 3) + 1] = m.descent;
});

namespace app::web {
namespace {

constexpr int kMinSize = 1;
constexpr int kMaxSize = 2048;

}  // namespace

std::string CssFont(const engine::FontStyle& style, double pixels) {
    std::string family;
    for (char c : style.family) {
        if (c != '"' && c != '\\') family += c;  // a quote in a family name would end the CSS string
    }
    return fmt::format("{}{}{}px \"{}\"", style.italic ? "italic " : "", style.bold ? "bold " : "", pixels, family);
}

BrowserFonts::Face& BrowserFonts::FaceOf(const engine::FontStyle& style) const {
    // Sizes outside the range share the face at its nearest end: 0 measures as 1.
    const int size = std::clamp(style.size, kMinSize, kMaxSize);
    std::string css = CssFont(style, size);
    auto it = faces_.find(css);
    if (it != faces_.end()) return it->second;
    Face face;
    face.css = css;
    double metrics[2] = {0, 0};
    story_measure_face(face.css.c_str(), metrics);
    // Whole pixels, rounded up as the desktop build rounds its line skip and ascent.
    face.ascent = std::ceil(metrics[0]);
    // The sum is rounded, not its parts: 27.2 and 7.1 give 35, where rounding each first would
    // give 36.
    face.lineHeight = std::ceil(metrics[0] + metrics[1]);
    return faces_.emplace(std::move(css), std::move(face)).first->second;
}

double BrowserFonts::Advance(std::string_view utf8, const engine::FontStyle& style) const {
    Face& face = FaceOf(style);
    double width = 0;
    // NextCodePoint moves i past the character it reads, so the loop has no step of its own.
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t cp = engine::NextCodePoint(utf8, i);
        auto it = face.advances.find(cp);
        if (it == face.advances.end())
            it = face.advances.emplace(cp, story_measure_advance(face.css.c_str(), static_cast<int>(cp))).first;
        width += it->second;
    }
    return width;
}

double BrowserFonts::LineHeight(const engine::FontStyle& style) const {
    return FaceOf(style).lineHeight;
}

double BrowserFonts::Ascent(const engine::FontStyle& style) const {
    return FaceOf(style).ascent;
}

}  // namespace app::web
