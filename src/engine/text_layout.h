// Owns text layout: splitting a text into the lines it is drawn in, with the styles of rich-text
// markup, measured with a font's real metrics. Renderers draw these lines and never wrap again.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/font.h"

namespace engine {

struct TextLayoutOptions {
    FontStyle style;         // the style outside any markup
    double wrapWidth = 0;    // <= 0: lines are broken only at "\n"
    bool wrap = true;        // false: lines are broken only at "\n"
    bool richText = true;    // <b> <i> <color=...> <size=N> and their closing tags are markup
    double lineSpacing = 1;  // multiplies every line's height; negative reads as 0
};

// A piece of a line drawn in one style, without markup.
struct TextRun {
    std::string text;
    FontStyle style;
    std::string color;  // "#RRGGBB" or "#RRGGBBAA", upper case; empty: the element's colour
    double x = 0;       // left edge, from the line's left edge
    double width = 0;
};

struct TextLine {
    /// The line as markup that can be laid out or drawn on its own: tags still open from earlier
    /// lines are opened again at its start and everything open is closed at its end.
    std::string text;
    double width = 0;  // of the drawn characters; spaces where the line was broken are dropped
    std::vector<TextRun> runs;
    double y = 0;       // top of the line, from the top of the text
    double height = 0;  // the tallest run's line height, times the line spacing
    double ascent = 0;  // from `y` to the baseline: the largest ascent of the line's runs
};

struct TextLayoutResult {
    std::vector<TextLine> lines;  // none for a text without characters
    double height = 0;            // sum of the line heights
    double width = 0;             // widest line
};

/// Greedy word wrap: a line breaks at the last space that lets the words before it fit; a word
/// wider than a whole line is broken between characters (at least one per line); "\n" always
/// breaks. Spaces where a line is broken belong to no line; trailing spaces are never measured.
/// Tags that are not markup (unknown names, bad values, a closing tag with nothing open) are
/// text. The same input always gives the same lines.
TextLayoutResult LayoutText(const FontMetrics& metrics, std::string_view text,
                            const TextLayoutOptions& options);

/// How many lines LayoutText gives for the same input, counted up to `atMost` (a text of more
/// lines gives `atMost`). Only the line breaks are found: no line text, runs or heights are built,
/// and breaking stops at the limit.
int CountTextLines(const FontMetrics& metrics, std::string_view text, const TextLayoutOptions& options,
                   int atMost);

}  // namespace engine
