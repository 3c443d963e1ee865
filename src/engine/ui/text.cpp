#include "engine/ui/text.h"

#include <algorithm>
#include <limits>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/rect_layout.h"

namespace engine {

Text::Key Text::CurrentKey(double width) const {
    return {text, font, wrap, richText, lineSpacing, width};
}

bool Text::IsCurrent(const Key& key, double width) const {
    return key.width == width && key.wrap == wrap && key.richText == richText && key.lineSpacing == lineSpacing &&
           key.font == font && key.text == text;
}

TextLayoutOptions Text::Options(double width) const {
    TextLayoutOptions options;
    options.style = font;
    options.wrapWidth = width;
    options.wrap = wrap;
    options.richText = richText;
    options.lineSpacing = lineSpacing;
    return options;
}

const FontMetrics* Text::Metrics() const {
    const FontMetrics* metrics = GetEngine().Service<FontMetrics>();
    if (!metrics && !warnedNoFonts_) {
        warnedNoFonts_ = true;
        log::Warning("Text on " + gameObject().Path() + " cannot be laid out: no FontMetrics service is installed");
    }
    return metrics;
}

double Text::LayoutWidth() const { return wrap ? PlacementOf(gameObject()).localSize.x : 0; }

const TextLayoutResult& Text::UpdateLayout() const { return LayoutAt(LayoutWidth()); }

const TextLayoutResult& Text::LayoutAt(double givenWidth) const {
    const double width = KeyWidth(givenWidth);
    if (laidOut_ && IsCurrent(key_, width)) return layout_;
    const FontMetrics* metrics = Metrics();
    if (!metrics) {
        layout_ = {};
        return layout_;  // not cached: fonts may be installed later
    }
    layout_ = LayoutText(*metrics, text, Options(width));
    key_ = CurrentKey(width);
    laidOut_ = true;
    return layout_;
}

int Text::CountLines(int atMost) const {
    if (atMost <= 0) return 0;
    return CountLinesAt(LayoutWidth(), atMost);
}

int Text::CountLinesAt(double givenWidth, int atMost) const {
    if (atMost <= 0) return 0;
    const double width = KeyWidth(givenWidth);
    if (laidOut_ && IsCurrent(key_, width)) return std::min(static_cast<int>(layout_.lines.size()), atMost);
    if (counted_ && IsCurrent(countKey_, width)) return std::min(count_, atMost);
    const FontMetrics* metrics = Metrics();
    if (!metrics) return 0;  // not cached: fonts may be installed later
    // Every line is counted, past `atMost` too: a dialogue line has few lines more, and the
    // height of the same text is often asked for next.
    count_ = CountTextLines(*metrics, text, Options(width), std::numeric_limits<int>::max());
    counted_ = true;
    heightCounted_ = false;
    // The key's text is assigned in place: its buffer is reused from one line to the next.
    countKey_.text.assign(text);
    countKey_.font = font;
    countKey_.wrap = wrap;
    countKey_.richText = richText;
    countKey_.lineSpacing = lineSpacing;
    countKey_.width = width;
    return std::min(count_, atMost);
}

double Text::Height() const { return HeightAt(LayoutWidth()); }

double Text::HeightAt(double givenWidth) const {
    const double width = KeyWidth(givenWidth);
    if (laidOut_ && IsCurrent(key_, width)) return layout_.height;
    // Markup may change a line's font, and with it the line's height: that text is laid out.
    if (richText && text.find('<') != std::string::npos) return LayoutAt(width).height;
    const FontMetrics* metrics = Metrics();
    if (!metrics) return 0;
    const int lines = CountLinesAt(width, std::numeric_limits<int>::max());
    // The count just made or found is countKey_'s: its height is kept beside it.
    if (heightCounted_) return countHeight_;
    // Summed line by line, as the layout sums them.
    const double lineHeight = FontLineHeight() * std::max(0.0, static_cast<double>(lineSpacing));
    double height = 0;
    for (int i = 0; i < lines; ++i) height += lineHeight;
    countHeight_ = height;
    heightCounted_ = counted_;
    return height;
}

double Text::FontLineHeight() const {
    const FontMetrics* metrics = Metrics();
    if (!metrics) return 0;
    // Asked for every line the box sizes itself by; the font seldom changes between lines.
    if (lineHeightMetrics_ != metrics || !(lineHeightFont_ == font)) {
        lineHeight_ = metrics->LineHeight(font);
        lineHeightFont_ = font;
        lineHeightMetrics_ = metrics;
    }
    return lineHeight_;
}

std::string Text::PlainText() const {
    if (!richText || text.find('<') == std::string::npos) return text;
    if (plainRead_ && plainSource_ == text) return plain_;
    const FontMetrics* metrics = Metrics();
    if (!metrics) return text;
    // The shared layout decides what is markup; unwrapped, its lines are the text's own lines.
    TextLayoutOptions options;
    options.style = font;
    options.wrap = false;
    options.richText = true;
    TextLayoutResult unwrapped = LayoutText(*metrics, text, options);
    std::string out;
    for (std::size_t i = 0; i < unwrapped.lines.size(); ++i) {
        if (i > 0) out += '\n';
        for (const auto& run : unwrapped.lines[i].runs) out += run.text;
    }
    plainSource_ = text;
    plain_ = out;
    plainRead_ = true;
    return out;
}

}  // namespace engine
