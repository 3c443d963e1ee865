#include "engine/ui/text.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/rect_layout.h"

namespace engine {

Text::Key Text::CurrentKey(double width) const {
    return {text, font, wrap, richText, lineSpacing, width};
}

const FontMetrics* Text::Metrics() const {
    const FontMetrics* metrics = GetEngine().Service<FontMetrics>();
    if (!metrics && !warnedNoFonts_) {
        warnedNoFonts_ = true;
        log::Warning("Text on " + gameObject().Path() + " cannot be laid out: no FontMetrics service is installed");
    }
    return metrics;
}

const TextLayoutResult& Text::UpdateLayout() const { return LayoutAt(PlacementOf(gameObject()).localSize.x); }

const TextLayoutResult& Text::LayoutAt(double width) const {
    Key key = CurrentKey(width);
    if (laidOut_ && key == key_) return layout_;
    const FontMetrics* metrics = Metrics();
    if (!metrics) {
        layout_ = {};
        return layout_;  // not cached: fonts may be installed later
    }
    TextLayoutOptions options;
    options.style = font;
    options.wrapWidth = width;
    options.wrap = wrap;
    options.richText = richText;
    options.lineSpacing = lineSpacing;
    layout_ = LayoutText(*metrics, text, options);
    key_ = std::move(key);
    laidOut_ = true;
    return layout_;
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
