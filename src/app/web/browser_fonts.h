// Measures text with the browser's own metrics for the game's font files, which the page loads as
// web fonts and draws with: a line is as wide on the page as the layout measured it.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/font.h"

namespace app::web {

/// The CSS font the page measures and draws `style` with at `pixels` pixels, e.g.
/// `italic bold 36px "DejaVuSans"`. The family is quoted, so any name is one family.
std::string CssFont(const engine::FontStyle& style, double pixels);

// Widths are sums of the browser's advance of each character (the page draws without kerning),
// so they add up pair by pair as the layout relies on. Each character is asked of the browser
// once per face and size; main thread only.
class BrowserFonts final : public engine::FontMetrics {
public:
    double Advance(std::string_view utf8, const engine::FontStyle& style) const override;
    double LineHeight(const engine::FontStyle& style) const override;
    double Ascent(const engine::FontStyle& style) const override;

private:
    struct Face {
        std::string css;
        std::unordered_map<char32_t, double> advances;
        double ascent = 0;
        double lineHeight = 0;
    };
    Face& FaceOf(const engine::FontStyle& style) const;

    mutable std::unordered_map<std::string, Face> faces_;  // by CSS font
};

}  // namespace app::web
