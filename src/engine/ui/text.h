// A text on a canvas, laid out into lines by the shared text layout with the engine's font
// metrics. The layout is kept until the text, its style or the rect's width change; drawing and
// line counting both read it, so what is counted is what is drawn.
#pragma once

#include <string>
#include <vector>

#include "engine/font.h"
#include "engine/text_layout.h"
#include "engine/ui/graphic.h"

namespace engine {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

class Text : public Cloneable<Text, Graphic> {
public:
    std::string text;
    FontStyle font;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;        // false: lines break only at "\n"
    bool richText = true;    // <b> <i> <color=..> <size=..> are markup
    float lineSpacing = 1;

    /// Lays the text out now if anything it depends on changed (text, style, rect width), and
    /// returns the layout. Call it after setting `text` when the line count is needed at once.
    /// Without a FontMetrics service the layout is empty (with one warning per text).
    const TextLayoutResult& UpdateLayout() const;
    /// Lines as drawn: brings the layout up to date first.
    const std::vector<TextLine>& Lines() const { return UpdateLayout().lines; }
    int LineCount() const { return static_cast<int>(Lines().size()); }
    /// LineCount() up to `atMost` (a longer text gives `atMost`): the same line breaks, found
    /// without building the lines. Counted once per text, style and width; a layout that is
    /// already up to date answers it.
    int CountLines(int atMost) const;
    /// The laid-out height (UpdateLayout().height, to the bit). A text whose lines are all as tall
    /// as its font's line, with no markup, is counted rather than laid out.
    double Height() const;

    /// The width the text is laid out at now: its rect's width, or 0 for a text that does not
    /// wrap (its lines do not depend on the width). A caller that asks several questions in a row
    /// looks at the rect once and passes this to the *At forms.
    double LayoutWidth() const;
    /// The layout at a given wrap width (the rect's width in the text's own units); the draw list
    /// passes the width it has already computed.
    const TextLayoutResult& LayoutAt(double width) const;
    /// CountLines and Height at a width from LayoutWidth().
    int CountLinesAt(double width, int atMost) const;
    double HeightAt(double width) const;
    /// The FontMetrics line height of `font` (0 without a FontMetrics service), kept while the
    /// font and the service stay the same.
    double FontLineHeight() const;

    /// The text as a reader sees it: markup removed (when richText), lines joined by "\n".
    std::string PlainText() const;

    std::string TypeName() const override { return "Text"; }

private:
    struct Key {
        std::string text;
        FontStyle font;
        bool wrap = true;
        bool richText = true;
        float lineSpacing = 1;
        double width = -1;
        bool operator==(const Key&) const = default;
    };
    Key CurrentKey(double width) const;
    /// Whether `key` is what the text is now at `width`; compares without copying the text.
    bool IsCurrent(const Key& key, double width) const;
    /// The width a layout of this text is kept under: widths a text that does not wrap is laid
    /// out at all give the same lines.
    double KeyWidth(double width) const { return wrap ? width : 0; }
    const FontMetrics* Metrics() const;
    TextLayoutOptions Options(double width) const;

    mutable Key key_;
    mutable bool laidOut_ = false;
    mutable TextLayoutResult layout_;
    mutable Key countKey_;
    mutable bool counted_ = false;  // count_ holds the lines of countKey_
    mutable int count_ = 0;
    mutable bool heightCounted_ = false;  // countHeight_ is the height of countKey_'s lines
    mutable double countHeight_ = 0;
    mutable const FontMetrics* lineHeightMetrics_ = nullptr;  // lineHeight_ is its, for lineHeightFont_
    mutable FontStyle lineHeightFont_;
    mutable double lineHeight_ = 0;
    mutable bool warnedNoFonts_ = false;
    mutable std::string plainSource_;  // the markup `plain_` was read from
    mutable std::string plain_;
    mutable bool plainRead_ = false;
};

}  // namespace engine
