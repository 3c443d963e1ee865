// Line breaking and rich text, first with a grid font whose widths can be counted by hand, then
// with DejaVuSans, checked against widths measured word by word.
#include "engine/text_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
namespace {

// Every character is 10 px wide at size 10 (12 when bold), scaled with the size; a line is 1.2
// times the size, its ascent 0.8 times. No kerning, so widths are counts.
class GridMetrics final : public FontMetrics {
public:
    double Advance(std::string_view utf8, const FontStyle& style) const override {
        double count = 0;
        for (size_t i = 0; i < utf8.size();) {
            NextCodePoint(utf8, i);
            ++count;
        }
        return count * (style.bold ? 12 : 10) * style.size / 10.0;
    }
    double LineHeight(const FontStyle& style) const override { return style.size * 1.2; }
    double Ascent(const FontStyle& style) const override { return style.size * 0.8; }
};

TextLayoutOptions GridOptions(double width, bool wrap = true) {
    TextLayoutOptions o;
    o.style.size = 10;
    o.wrapWidth = width;
    o.wrap = wrap;
    return o;
}

std::vector<std::string> LineTexts(const TextLayoutResult& r) {
    std::vector<std::string> out;
    for (const auto& line : r.lines) out.push_back(line.text);
    return out;
}

struct WrapCase {
    const char* name;
    const char* text;
    double width;
    std::vector<std::string> lines;
    bool wrap = true;
};

const WrapCase kWrapCases[] = {
    {"fits_exactly", "aaa bbb", 70, {"aaa bbb"}},
    {"one_pixel_short", "aaa bbb", 69, {"aaa", "bbb"}},
    {"greedy_fills_each_line", "aa bb cc dd ee", 50, {"aa bb", "cc dd", "ee"}},
    {"trailing_spaces_do_not_count", "aaa    ", 30, {"aaa"}},
    {"spaces_at_a_break_are_dropped", "aaa    bbb", 50, {"aaa", "bbb"}},
    {"spaces_between_words_are_kept", "a   b", 50, {"a   b"}},
    {"leading_spaces_are_kept", "  aa", 40, {"  aa"}},
    {"leading_spaces_that_do_not_fit_are_a_break", "   aaaa bb", 50, {"aaaa", "bb"}},
    {"long_word_broken_by_characters", "abcdefghij", 40, {"abcd", "efgh", "ij"}},
    {"long_word_starts_a_new_line", "xy abcdefgh", 40, {"xy", "abcd", "efgh"}},
    {"rest_of_a_long_word_takes_more_words", "abcdef gh", 50, {"abcde", "f gh"}},
    {"one_character_per_line_when_nothing_fits", "abc", 5, {"a", "b", "c"}},
    {"newline_breaks", "aa\nbb", 1000, {"aa", "bb"}},
    {"blank_and_final_lines_are_lines", "aa\n\nbb\n", 1000, {"aa", "", "bb", ""}},
    {"crlf_is_one_break", "aa\r\nbb", 1000, {"aa", "bb"}},
    {"spaces_only_line_is_empty", "aa\n   \nbb", 1000, {"aa", "", "bb"}},
    {"newline_and_wrap_together", "aaa bbb\ncc", 30, {"aaa", "bbb", "cc"}},
    {"zero_width_does_not_wrap", "aaa bbb ccc", 0, {"aaa bbb ccc"}},
    {"wrap_off_does_not_wrap", "aaa bbb\nccc", 10, {"aaa bbb", "ccc"}, false},
    {"accented_letters_are_one_character",
     "\u00e9\u00e9\u00e9 \u00e0\u00e0",
     30,
     {"\u00e9\u00e9\u00e9", "\u00e0\u00e0"}},
    // The grid font gives the mark a width of its own, so splitting it off would fit.
    {"combining_mark_stays_with_its_letter", "abce\u0301fg", 40, {"abc", "e\u0301fg"}},
    {"empty_text_has_no_lines", "", 100, {}},
};

class WrapTable : public testing::TestWithParam<WrapCase> {};

TEST_P(WrapTable, GreedyWrap) {
    const WrapCase& c = GetParam();
    const GridMetrics grid;
    const TextLayoutResult r = LayoutText(grid, c.text, GridOptions(c.width, c.wrap));
    EXPECT_EQ(LineTexts(r), c.lines);
    double widest = 0;
    for (const auto& line : r.lines) {
        EXPECT_EQ(line.width, grid.Advance(line.text, GridOptions(0).style)) << line.text;
        widest = std::max(widest, line.width);
    }
    EXPECT_EQ(r.width, widest);
    EXPECT_EQ(r.height, 12.0 * c.lines.size());
}

INSTANTIATE_TEST_SUITE_P(Cases, WrapTable, testing::ValuesIn(kWrapCases),
                         [](const auto& i) { return std::string(i.param.name); });

const WrapCase kRichCases[] = {
    {"tags_are_not_measured",
     "<color=red>aaa</color> <size=10>bbb</size>",
     70,
     {"<color=red>aaa</color> <size=10>bbb</size>"}},
    {"open_tags_reopen_on_the_next_line", "<b>aa bb</b> cc", 30, {"<b>aa</b>", "<b>bb</b>", "cc"}},
    {"nested_tags_reopen_in_order",
     "<color=#ff0000>aa <i>bb cc</i> dd</color>",
     20,
     {"<color=#ff0000>aa</color>", "<color=#ff0000><i>bb</i></color>", "<color=#ff0000><i>cc</i></color>",
      "<color=#ff0000>dd</color>"}},
    {"opening_tag_at_a_break_moves_on", "aa <i>bb</i>", 20, {"aa", "<i>bb</i>"}},
    {"closing_tag_at_a_break_stays", "<i>aa</i> bb", 20, {"<i>aa</i>", "bb"}},
    {"tag_at_a_newline_stays_where_it_is", "aa<i>\nbb</i>", 100, {"aa<i></i>", "<i>bb</i>"}},
    {"unclosed_tag_is_closed_per_line", "<i>aa bb", 20, {"<i>aa</i>", "<i>bb</i>"}},
    {"closing_out_of_order_closes_its_own_kind", "<b><i>a</b>b</i>", 100, {"<b><i>a</b>b</i>"}},
    {"upper_case_tags_are_markup",
     "<B>aa</B> <COLOR=Red>bb</COLOR>",
     54,
     {"<B>aa</B> <COLOR=Red>bb</COLOR>"}},
    {"unknown_tag_is_text", "<u>a</u>", 50, {"<u>a<", "/u>"}},
    {"bad_values_are_text", "<size=x><color=nope>", 1000, {"<size=x><color=nope>"}},
    {"closing_without_opening_is_text", "a</b>", 1000, {"a</b>"}},
    {"lone_angle_bracket_is_text", "a < b <b>c</b>", 1000, {"a < b <b>c</b>"}},
};

class RichWrapTable : public testing::TestWithParam<WrapCase> {};

TEST_P(RichWrapTable, MarkupIsKeptPerLine) {
    const WrapCase& c = GetParam();
    EXPECT_EQ(LineTexts(LayoutText(GridMetrics(), c.text, GridOptions(c.width))), c.lines);
}

INSTANTIATE_TEST_SUITE_P(Cases, RichWrapTable, testing::ValuesIn(kRichCases),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(TextLayout, RunsCarryStyleColourAndPosition) {
    const auto r =
        LayoutText(GridMetrics(), "a<b>b</b><color=red>c<size=20>d</size></color><color=#12ab34cc>e</color>",
                   GridOptions(0));
    ASSERT_EQ(r.lines.size(), 1u);
    const auto& runs = r.lines[0].runs;
    ASSERT_EQ(runs.size(), 5u);
    struct Want {
        const char* text;
        bool bold;
        int size;
        const char* color;
        double x, width;
    };
    const Want want[] = {{"a", false, 10, "", 0, 10},
                         {"b", true, 10, "", 10, 12},
                         {"c", false, 10, "#FF0000", 22, 10},
                         {"d", false, 20, "#FF0000", 32, 20},
                         {"e", false, 10, "#12AB34CC", 52, 10}};
    for (size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(runs[i].text, want[i].text);
        EXPECT_EQ(runs[i].style.bold, want[i].bold);
        EXPECT_EQ(runs[i].style.size, want[i].size);
        EXPECT_EQ(runs[i].color, want[i].color);
        EXPECT_EQ(runs[i].x, want[i].x);
        EXPECT_EQ(runs[i].width, want[i].width);
    }
    EXPECT_EQ(r.lines[0].width, 62);
    EXPECT_EQ(r.lines[0].height, 24);  // the size-20 run sets the line
    EXPECT_EQ(r.lines[0].ascent, 16);
}

TEST(TextLayout, RichTextOffMeasuresTags) {
    TextLayoutOptions o = GridOptions(0);
    o.richText = false;
    const auto r = LayoutText(GridMetrics(), "<b>a</b>", o);
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_EQ(r.lines[0].width, 80);
    ASSERT_EQ(r.lines[0].runs.size(), 1u);
    EXPECT_FALSE(r.lines[0].runs[0].style.bold);
}

TEST(TextLayout, LineSpacingPlacesLines) {
    TextLayoutOptions o = GridOptions(0);
    o.lineSpacing = 1.5;
    const auto r = LayoutText(GridMetrics(), "a\n<size=20>b</size>\nc", o);
    ASSERT_EQ(r.lines.size(), 3u);
    EXPECT_EQ(r.lines[0].y, 0);
    EXPECT_EQ(r.lines[1].y, 18);
    EXPECT_EQ(r.lines[2].y, 18 + 36);
    EXPECT_EQ(r.height, 18 + 36 + 18);
}

// Each line, laid out alone without wrapping, draws exactly what it drew inside the text.
TEST(TextLayout, EveryLineStandsOnItsOwn) {
    const GridMetrics grid;
    const char* texts[] = {
        "<color=#ff0000>The <b>quick <i>brown</i> fox</b> jumps</color> over <size=14>the lazy</size> dog",
        "<b>one <i>two</b> three</i> four <color=blue>five\nsix</color> seven",
        "averyveryverylongword<b>withbold</b>inside and more",
        "<i>unclosed at the end of a long line of words",
    };
    for (const char* text : texts) {
        for (double width : {30.0, 50.0, 70.0, 110.0, 200.0}) {
            SCOPED_TRACE(testing::Message() << text << " @" << width);
            const auto r = LayoutText(grid, text, GridOptions(width));
            for (const auto& line : r.lines) {
                const auto alone = LayoutText(grid, line.text, GridOptions(0));
                if (line.runs.empty()) {
                    EXPECT_TRUE(alone.lines.empty()) << line.text;
                    continue;
                }
                ASSERT_EQ(alone.lines.size(), 1u) << line.text;
                const auto& runs = alone.lines[0].runs;
                ASSERT_EQ(runs.size(), line.runs.size()) << line.text;
                for (size_t i = 0; i < runs.size(); ++i) {
                    EXPECT_EQ(runs[i].text, line.runs[i].text);
                    EXPECT_EQ(runs[i].style, line.runs[i].style);
                    EXPECT_EQ(runs[i].color, line.runs[i].color);
                    EXPECT_EQ(runs[i].x, line.runs[i].x);
                }
                EXPECT_LE(line.width, width) << line.text;
            }
        }
    }
}

// With DejaVuSans, as the dialogue box measures.
class RealFontLayout : public testing::Test {
protected:
    RealFontLayout() {
        fonts.warning = [this](std::string line) { warnings.push_back(std::move(line)); };
    }
    TextLayoutOptions Options(double width) const {
        TextLayoutOptions o;
        o.style.size = 36;
        o.wrapWidth = width;
        return o;
    }
    double Measure(const std::string& text, bool bold = false) const {
        FontStyle s;
        s.size = 36;
        s.bold = bold;
        return fonts.Advance(text, s);
    }

    FreeTypeFonts fonts;
    std::vector<std::string> warnings;
};

TEST_F(RealFontLayout, WordThatJustFitsStaysAndOnePixelLessWraps) {
    const double width = Measure("Hello world");
    auto fits = LayoutText(fonts, "Hello world", Options(width));
    ASSERT_EQ(LineTexts(fits), (std::vector<std::string>{"Hello world"}));
    EXPECT_EQ(fits.lines[0].width, width);

    auto wraps = LayoutText(fonts, "Hello world", Options(width - 1));
    ASSERT_EQ(LineTexts(wraps), (std::vector<std::string>{"Hello", "world"}));
    EXPECT_EQ(wraps.lines[0].width, Measure("Hello"));
    EXPECT_EQ(wraps.lines[1].width, Measure("world"));
    EXPECT_EQ(wraps.height, 2 * 42);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(RealFontLayout, BoldIsMeasuredWiderAndTagsAreNot) {
    const double width = Measure("Hello world");
    EXPECT_EQ(LayoutText(fonts, "<color=#336699>Hello</color> world", Options(width)).lines.size(), 1u);
    const auto bold = LayoutText(fonts, "<b>Hello world</b>", Options(width));
    EXPECT_EQ(LineTexts(bold), (std::vector<std::string>{"<b>Hello</b>", "<b>world</b>"}));
    EXPECT_EQ(bold.lines[0].width, Measure("Hello", true));
}

TEST_F(RealFontLayout, AccentedTextWrapsBetweenWholeCharacters) {
    const std::string text =
        "Caf\u00e9 cr\u00e8me \u2014 \u201cna\u00efve\u201d d\u00e9j\u00e0 vu, \u00e7a va?";
    const double width = Measure("Caf\u00e9 cr\u00e8me \u2014");
    const auto r = LayoutText(fonts, text, Options(width));
    EXPECT_EQ(LineTexts(r),
              (std::vector<std::string>{"Caf\u00e9 cr\u00e8me \u2014",
                                        "\u201cna\u00efve\u201d d\u00e9j\u00e0", "vu, \u00e7a va?"}));
    for (const auto& line : r.lines) EXPECT_EQ(line.width, Measure(line.text));
    // A long word of two-byte letters broken by characters never splits a letter.
    const auto broken = LayoutText(fonts, "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9",
                                   Options(Measure("\u00e9\u00e9\u00e9")));
    EXPECT_EQ(LineTexts(broken),
              (std::vector<std::string>{"\u00e9\u00e9\u00e9", "\u00e9\u00e9\u00e9", "\u00e9\u00e9"}));
}

// A dialogue paragraph at several box widths: every line fits, and no line could have taken the
// next word as well.
TEST_F(RealFontLayout, DialogueLinesAreFullAndFit) {
    const std::string text =
        "You came back! I didn't think you would, not after what happened at the lake. "
        "Listen \u2014 there's something I need to tell you before the others arrive, "
        "and it can't wait until tomorrow.";
    for (double width : {300.0, 450.0, 620.0, 900.0}) {
        SCOPED_TRACE(width);
        const auto r = LayoutText(fonts, text, Options(width));
        ASSERT_GE(r.lines.size(), 2u);
        std::string joined;
        for (size_t i = 0; i < r.lines.size(); ++i) {
            const std::string& line = r.lines[i].text;
            EXPECT_LE(r.lines[i].width, width) << line;
            EXPECT_EQ(r.lines[i].width, Measure(line)) << line;
            if (i + 1 < r.lines.size()) {
                const std::string& next = r.lines[i + 1].text;
                EXPECT_GT(Measure(line + " " + next.substr(0, next.find(' '))), width) << line;
            }
            joined += (i ? " " : "") + line;
        }
        EXPECT_EQ(joined, text);
        EXPECT_EQ(r.height, 42.0 * r.lines.size());
    }
}

// The real fonts with only Advance to measure by: the layout's word-by-word path.
class AdvanceOnly final : public FontMetrics {
public:
    explicit AdvanceOnly(const FontMetrics& fonts) : fonts_(fonts) {}
    double Advance(std::string_view utf8, const FontStyle& style) const override { return fonts_.Advance(utf8, style); }
    double LineHeight(const FontStyle& style) const override { return fonts_.LineHeight(style); }
    double Ascent(const FontStyle& style) const override { return fonts_.Ascent(style); }

private:
    const FontMetrics& fonts_;
};

// An ASCII text in one style is broken by summed glyph widths, anything else word by word; both
// must break where Advance says, and the count must be the layout's, whatever the limit. Widths
// step by 7 px so that many lines end within a pixel of the limit somewhere in the sweep.
TEST_F(RealFontLayout, CountedAndSummedLinesBreakWhereAdvanceSays) {
    const AdvanceOnly slow(fonts);
    const std::string texts[] = {
        "AVAT Ta To, WAVE; yes -- \"Vowel\" LT. Listen: Mira, the tide turns at midnight and the keeper counts.",
        "  Leading spaces, a verylongwordthatmustbebrokenbetweencharacters, and\nan explicit\r\nbreak.",
        "<b>Bold</b> and <size=44>large</size> words in a line of markup that wraps more than once.",
        "caf\u00e9 \u2014 \u201cquoted\u201d na\u00efve words wrap too, between whole characters.",
    };
    for (const std::string& text : texts) {
        for (double width = 40; width <= 900; width += 7) {
            SCOPED_TRACE(text + " at " + std::to_string(width));
            const auto fast = LayoutText(fonts, text, Options(width));
            ASSERT_EQ(LineTexts(fast), LineTexts(LayoutText(slow, text, Options(width))));
            const int lines = static_cast<int>(fast.lines.size());
            for (int atMost : {1, 3, 5, lines, lines + 4})
                ASSERT_EQ(CountTextLines(fonts, text, Options(width), atMost), std::min(lines, atMost)) << atMost;
        }
    }
    EXPECT_EQ(CountTextLines(fonts, "", Options(300), 5), 0);
    EXPECT_EQ(CountTextLines(fonts, "words", Options(300), 0), 0);
}

// Plain ASCII is counted in one walk through the font's steps; every shape of text must count as
// the word-by-word layout lays it out, kerned or not, wrapped or not, at every limit. Texts the
// walk does not take (markup, carriage returns, other scripts) go the general way, also when the
// byte that sends them there comes late.
TEST_F(RealFontLayout, CountedInOneWalkAsLaidOut) {
    const AdvanceOnly slow(fonts);
    const std::string texts[] = {
        "AVAT Ta To, WAVE; yes -- \"Vowel\" LT. Yo! Ty, Wa, P. F. \"AV\" Tj LY",
        "Spaces   between    words  at  every   break, and at  the end   ",
        "   Leading spaces before a paragraph and after\n   a newline.",
        "Averyverylongwordthatmustbebrokenbetweencharacters then short ones, AVAVAVAVAVAVAVAVAVAV.",
        "\n\nEmpty paragraphs\n\n\nand a newline at the end\n",
        "    ",
        "x",
        "Tabs\tand\tother\x01controls are letters.",
        "a < b and c > d are text when they are not markup",
        "Markup comes <b>late</b> in a line long enough to wrap before it, at every width tried.",
        "Another script comes late in a line long enough to wrap before it: caf\u00e9 \u2014 na\u00efve.",
        "A carriage return comes late in a line long enough to wrap before it,\r\nand here.",
        // Lines of many words: most of each is skipped in pieces, and a piece stops in a word,
        // at spaces, at a newline and at the end.
        "Listen, Mira: in knot 12 the keeper climbed the stairs three times a night, counted every "
        "step, wrote the count in the margin of the log, and the night the numbers stopped adding up.",
        "Short words a b c d e f g h i j k l m n o p q r s t u v w x y z\nand a long "
        "wordthatgoesonpastthepieces in the middle of it, then   several   spaces   between   words",
    };
    for (bool kerning : {true, false}) {
        fonts.SetKerning(kerning);
        for (const std::string& text : texts) {
            for (double width = 8; width <= 1000; width += 9) {
                SCOPED_TRACE(text + " at " + std::to_string(width) + (kerning ? " kerned" : " unkerned"));
                const int lines = static_cast<int>(LayoutText(slow, text, Options(width)).lines.size());
                for (int atMost : {1, 2, 5, lines, lines + 4})
                    ASSERT_EQ(CountTextLines(fonts, text, Options(width), atMost), std::min(lines, atMost))
                        << atMost;
            }
            TextLayoutOptions unwrapped = Options(300);
            unwrapped.wrap = false;
            EXPECT_EQ(CountTextLines(fonts, text, unwrapped, 100),
                      static_cast<int>(LayoutText(slow, text, unwrapped).lines.size()))
                << text;
        }
    }
    // A width that ends a line exactly where a word ends: that word still fits.
    const double exact = Measure("AVAT Ta To,");
    EXPECT_EQ(CountTextLines(fonts, "AVAT Ta To, WAVE", Options(exact), 5), 2);
    EXPECT_EQ(CountTextLines(fonts, "AVAT Ta To,", Options(exact), 5), 1);
    EXPECT_EQ(CountTextLines(fonts, "AVAT Ta To,", Options(exact - 1.0 / 64), 5), 2);
    EXPECT_TRUE(warnings.empty());
}

// A grid font that kerns, with its own ASCII steps: "AV" kerns by more than V's advance (a step
// below 0, which the walk never skips over), "To" and "e." by less. 10 px a letter, 5 a space.
class KerningGrid final : public FontMetrics {
public:
    static std::int32_t AdvanceOf(unsigned char c) { return c == ' ' ? 320 : 640; }
    static std::int32_t KernOf(unsigned char a, unsigned char b) {
        if (a == 'A' && b == 'V') return -700;
        if (a == 'T' && b == 'o') return -128;
        if (a == 'e' && b == '.') return -64;
        return 0;
    }
    double Advance(std::string_view utf8, const FontStyle&) const override {
        std::int64_t x = 0;
        for (size_t i = 0; i < utf8.size(); ++i) {
            const auto c = static_cast<unsigned char>(utf8[i]);
            x += AdvanceOf(c) + (i > 0 ? KernOf(static_cast<unsigned char>(utf8[i - 1]), c) : 0);
        }
        return static_cast<double>(x) / 64.0;
    }
    double LineHeight(const FontStyle&) const override { return 12; }
    double Ascent(const FontStyle&) const override { return 8; }
    AsciiStepTable* AsciiSteps(const FontStyle&) const override { return &table_; }

private:
    struct Table final : AsciiStepTable {
        std::int32_t Fill(std::uint32_t row, unsigned char c) override {
            steps_[kStart + c] = AdvanceOf(c);
            next_[c] = static_cast<std::uint32_t>(c) * 128;
            const auto before = static_cast<unsigned char>(row / 128);
            const std::int32_t step = AdvanceOf(c) + (row == kStart ? 0 : KernOf(before, c));
            steps_[row + c] = step;
            return step;
        }
    };
    mutable Table table_;
};

// The walk against the layout on what a skip over whole pieces of a line must stop at: a step
// below 0, '<' as markup or as a letter, a NUL inside the text, newlines, runs of spaces, a word
// longer than a piece. Each text is counted twice at every width, so that every piece is met
// before and after its pairs are learned.
TEST(KerningGridLayout, SkippedPiecesCountAsLaidOut) {
    const KerningGrid grid;
    const AdvanceOnly slow(grid);
    struct Case {
        const char* name;
        std::string text;
        bool richText;
    };
    const Case cases[] = {
        {"negative_steps", "AVAVAV AV To AVAVAVAVAVAV e. Toe. AV and more words to skip over AV", true},
        {"markup", "a <b>bold</b> word and more words after it", true},
        {"angle_brackets_are_letters_in_plain_text", "some words then a <b>bold</b> word and a < b > c after", false},
        {"nul_inside", std::string("words before it") + '\0' + " and words after a NUL", true},
        {"newlines_and_spaces", "  lead\n\n  AV To  \n trail   \nwords   and     spaces  ", true},
        {"long_words", "AVAVAVAVAVAVAVAVAVAVAVAVAVAVAVToToToTo short wordslongerthanapiece x", true},
    };
    for (const Case& c : cases) {
        for (double width = 5; width <= 400; width += 3) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(width));
            TextLayoutOptions o;
            o.wrapWidth = width;
            o.richText = c.richText;
            const auto laid = LayoutText(slow, c.text, o);
            ASSERT_EQ(LineTexts(LayoutText(grid, c.text, o)), LineTexts(laid));
            const int lines = static_cast<int>(laid.lines.size());
            for (int round = 0; round < 2; ++round)
                for (int atMost : {1, 3, lines, lines + 2})
                    ASSERT_EQ(CountTextLines(grid, c.text, o, atMost), std::min(lines, atMost)) << atMost;
        }
    }
}

}  // namespace
}  // namespace engine
