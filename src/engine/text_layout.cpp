// Owns rich-text parsing and greedy line breaking. A text is read once into characters (with the
// style each is drawn in) and tags (with the place they stand), then cut into lines.
#include "engine/text_layout.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>

namespace engine {
namespace {

// Widths are sums of 1/64 pixels; the slack only absorbs the rounding of a caller's own sum.
constexpr double kFitSlack = 1e-6;
constexpr size_t kMaxTagLength = 64;
constexpr int kMaxTagSize = 2048;
constexpr size_t kNone = static_cast<size_t>(-1);

enum class TagKind : std::uint8_t { Bold, Italic, Color, Size };
enum class CharKind : std::uint8_t { Text, Space, Newline };

struct Tag {
    size_t begin = 0, end = 0;  // bytes of the tag in the text
    size_t before = 0;          // index of the character that follows the tag
    TagKind kind = TagKind::Bold;
    bool close = false;
    std::string value;  // normalised colour, or the size in digits
};

// One drawn character: a code point with the combining marks that follow it.
struct Cluster {
    size_t begin = 0, end = 0;
    size_t style = 0;
    CharKind kind = CharKind::Text;
};

struct RunStyle {
    FontStyle font;
    std::string color;
    bool operator==(const RunStyle&) const = default;
};

struct OpenTag {
    TagKind kind;
    std::string value;
    size_t tag;  // index in the tag list, to reopen it with its own spelling
};

struct NamedColor {
    std::string_view name;
    std::string_view hex;
};

constexpr NamedColor kNamedColors[] = {
    {"aqua", "#00FFFF"},    {"black", "#000000"},    {"blue", "#0000FF"},      {"brown", "#A52A2A"},
    {"cyan", "#00FFFF"},    {"darkblue", "#0000A0"}, {"fuchsia", "#FF00FF"},   {"green", "#008000"},
    {"grey", "#808080"},    {"gray", "#808080"},     {"lightblue", "#ADD8E6"}, {"lime", "#00FF00"},
    {"magenta", "#FF00FF"}, {"maroon", "#800000"},   {"navy", "#000080"},      {"olive", "#808000"},
    {"orange", "#FFA500"},  {"purple", "#800080"},   {"red", "#FF0000"},       {"silver", "#C0C0C0"},
    {"teal", "#008080"},    {"white", "#FFFFFF"},    {"yellow", "#FFFF00"},
};

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

bool IsHex(char c) {
    return (c >= '0' && c <= '9') || (Lower(c) >= 'a' && Lower(c) <= 'f');
}

std::optional<std::string> ParseColor(std::string_view v) {
    if (!v.empty() && v[0] == '#') {
        if ((v.size() != 7 && v.size() != 9) || !std::all_of(v.begin() + 1, v.end(), IsHex))
            return std::nullopt;
        std::string hex(v);
        std::transform(hex.begin(), hex.end(), hex.begin(), Upper);
        return hex;
    }
    for (const auto& c : kNamedColors) {
        if (EqualsIgnoringCase(v, c.name)) return std::string(c.hex);
    }
    return std::nullopt;
}

std::optional<int> ParseSize(std::string_view v) {
    if (v.empty() || v.size() > 4) return std::nullopt;
    int n = 0;
    for (char c : v) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    if (n < 1 || n > kMaxTagSize) return std::nullopt;
    return n;
}

std::optional<TagKind> KindOf(std::string_view name) {
    if (EqualsIgnoringCase(name, "b")) return TagKind::Bold;
    if (EqualsIgnoringCase(name, "i")) return TagKind::Italic;
    if (EqualsIgnoringCase(name, "color")) return TagKind::Color;
    if (EqualsIgnoringCase(name, "size")) return TagKind::Size;
    return std::nullopt;
}

// Reads the tag that starts with the '<' at `pos`, if it is markup with the tags open so far.
std::optional<Tag> ParseTag(std::string_view text, size_t pos, const std::vector<OpenTag>& open) {
    const size_t limit = std::min(text.size(), pos + kMaxTagLength);
    size_t close = kNone;
    for (size_t i = pos + 1; i < limit; ++i) {
        if (text[i] == '>') {
            close = i;
            break;
        }
        if (text[i] == '<' || text[i] == '\n') return std::nullopt;
    }
    if (close == kNone) return std::nullopt;
    std::string_view body = text.substr(pos + 1, close - pos - 1);
    Tag tag;
    tag.begin = pos;
    tag.end = close + 1;
    if (!body.empty() && body[0] == '/') {
        const auto kind = KindOf(body.substr(1));
        if (!kind) return std::nullopt;
        const bool isOpen =
            std::any_of(open.begin(), open.end(), [&](const OpenTag& o) { return o.kind == *kind; });
        if (!isOpen) return std::nullopt;
        tag.kind = *kind;
        tag.close = true;
        return tag;
    }
    const size_t eq = body.find('=');
    const auto kind = KindOf(body.substr(0, eq));
    if (!kind) return std::nullopt;
    tag.kind = *kind;
    if (*kind == TagKind::Bold || *kind == TagKind::Italic) {
        if (eq != std::string_view::npos) return std::nullopt;
        return tag;
    }
    if (eq == std::string_view::npos) return std::nullopt;
    const std::string_view value = body.substr(eq + 1);
    if (*kind == TagKind::Color) {
        auto color = ParseColor(value);
        if (!color) return std::nullopt;
        tag.value = std::move(*color);
    } else {
        const auto size = ParseSize(value);
        if (!size) return std::nullopt;
        tag.value = std::to_string(*size);
    }
    return tag;
}

// Closing tags close the innermost open tag of their kind, even when it is not the last opened.
void Apply(std::vector<OpenTag>& open, const Tag& tag, size_t index) {
    if (!tag.close) {
        open.push_back({tag.kind, tag.value, index});
        return;
    }
    for (size_t i = open.size(); i-- > 0;) {
        if (open[i].kind == tag.kind) {
            open.erase(open.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

RunStyle Resolve(const FontStyle& base, const std::vector<OpenTag>& open) {
    RunStyle s{base, {}};
    for (const auto& o : open) {
        switch (o.kind) {
            case TagKind::Bold:
                s.font.bold = true;
                break;
            case TagKind::Italic:
                s.font.italic = true;
                break;
            case TagKind::Color:
                s.color = o.value;
                break;
            case TagKind::Size:
                s.font.size = std::stoi(o.value);
                break;
        }
    }
    return s;
}

std::string_view CloserOf(TagKind kind) {
    switch (kind) {
        case TagKind::Bold:
            return "</b>";
        case TagKind::Italic:
            return "</i>";
        case TagKind::Color:
            return "</color>";
        case TagKind::Size:
            return "</size>";
    }
    return "";
}

// Marks that draw on the character before them, and joiners: never a place to break a word.
bool JoinsPrevious(char32_t cp) {
    return (cp >= 0x0300 && cp <= 0x036F) || (cp >= 0x1AB0 && cp <= 0x1AFF) ||
           (cp >= 0x1DC0 && cp <= 0x1DFF) || (cp >= 0x20D0 && cp <= 0x20FF) ||
           (cp >= 0xFE00 && cp <= 0xFE0F) || (cp >= 0xFE20 && cp <= 0xFE2F) || cp == 0x200D;
}

// A text read once: its characters with their styles, and its markup tags.
struct Parsed {
    std::vector<Cluster> clusters;
    std::vector<Tag> tags;
    std::vector<RunStyle> styles;
};

size_t Intern(std::vector<RunStyle>& styles, RunStyle style) {
    for (size_t i = 0; i < styles.size(); ++i) {
        if (styles[i] == style) return i;
    }
    styles.push_back(std::move(style));
    return styles.size() - 1;
}

// Reads into `p`, whose lists are emptied first (their storage is kept for the next text).
void ParseInto(Parsed& p, std::string_view text, const TextLayoutOptions& options) {
    p.clusters.clear();
    p.tags.clear();
    p.styles.clear();
    p.clusters.reserve(text.size());
    std::vector<OpenTag> open;
    size_t style = Intern(p.styles, Resolve(options.style, open));
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        // Most of any dialogue: an ASCII character that is not markup or a newline is one
        // character of its own (nothing below U+0300 joins the one before it).
        if (static_cast<unsigned char>(c) < 0x80 && c != '<' && c != '\n' && c != '\r') {
            p.clusters.push_back({i, i + 1, style, c == ' ' ? CharKind::Space : CharKind::Text});
            ++i;
            continue;
        }
        if (c == '<' && options.richText) {
            if (auto tag = ParseTag(text, i, open)) {
                tag->before = p.clusters.size();
                Apply(open, *tag, p.tags.size());
                style = Intern(p.styles, Resolve(options.style, open));
                i = tag->end;
                p.tags.push_back(std::move(*tag));
                continue;
            }
        }
        if (c == '\n' || c == '\r') {
            const size_t end = c == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? i + 2 : i + 1;
            p.clusters.push_back({i, end, style, CharKind::Newline});
            i = end;
            continue;
        }
        size_t next = i;
        const char32_t cp = NextCodePoint(text, next);
        if (JoinsPrevious(cp) && !p.clusters.empty()) {
            Cluster& last = p.clusters.back();
            if (last.kind == CharKind::Text && last.end == i && last.style == style) {
                last.end = next;
                i = next;
                continue;
            }
        }
        p.clusters.push_back({i, next, style, cp == U' ' ? CharKind::Space : CharKind::Text});
        i = next;
    }
}

Parsed Parse(std::string_view text, const TextLayoutOptions& options) {
    Parsed p;
    ParseInto(p, text, options);
    return p;
}

// A line in the making: characters [begin, end), and its width so far kept as the finished runs
// plus the last run, so that appending a word measures only the word and the pair at its join.
struct LineState {
    static LineState At(size_t i) {
        LineState s;
        s.begin = s.end = i;
        return s;
    }

    size_t begin = 0, end = 0;
    double closed = 0;
    size_t style = kNone;
    double lastWidth = 0;
    std::string_view lastCluster;  // bytes of the text being laid out

    bool Empty() const { return begin == end; }
    double Width() const { return closed + lastWidth; }
};

// Sums of the widths of an ASCII text's bytes in one style, when the metrics give them: any
// piece is then measured by two look-ups. The lists are the thread's own and keep their storage.
struct AsciiSums {
    std::vector<std::int32_t> kerns;  // kerns[i]: between bytes i - 1 and i, 0 at 0
    std::vector<std::int64_t> upTo;   // upTo[i]: 1/64 pixels of bytes [0, i), kerning included

    void Read(AsciiStepTable& table, std::string_view text) {
        kerns.resize(text.size());
        upTo.resize(text.size() + 1);
        upTo[0] = 0;
        std::uint32_t row = AsciiStepTable::kStart;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const auto c = static_cast<unsigned char>(text[i]);
            const std::int32_t step = table.Step(row, c);
            kerns[i] = step - table.Alone(c);
            upTo[i + 1] = upTo[i] + step;
            row = table.Next(c);
        }
    }
};

AsciiSums& ThreadSums() {
    thread_local AsciiSums sums;
    return sums;
}

class Breaker {
public:
    Breaker(const FontMetrics& metrics, std::string_view text, const Parsed& parsed)
        : metrics_(metrics), text_(text), parsed_(parsed) {
        // One style and no markup: the characters are the text's bytes, side by side.
        if (parsed.styles.size() != 1 || !parsed.tags.empty()) return;
        if (!std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 128; })) return;
        AsciiStepTable* table = metrics.AsciiSteps(parsed.styles[0].font);
        if (!table) return;
        AsciiSums& sums = ThreadSums();
        sums.Read(*table, text);
        sums_ = &sums;
    }

    // Characters that stand side by side in the text (no tag between them) are measured straight
    // from it; only pieces with a tag inside are copied together first.
    LineState Extend(LineState s, size_t a, size_t b) const {
        const auto& cl = parsed_.clusters;
        if (sums_ && a < b) {
            // As Advance would sum it: joined to the last character, or from a fresh start.
            const size_t from = cl[a].begin, to = cl[b - 1].end;
            std::int64_t width = sums_->upTo[to] - sums_->upTo[from];
            if (s.style == 0) {
                s.lastWidth += static_cast<double>(width) / 64.0;
            } else {
                s.closed += s.lastWidth;
                s.style = 0;
                s.lastWidth = static_cast<double>(width - sums_->kerns[from]) / 64.0;
            }
            s.lastCluster = Bytes(cl[b - 1]);
            s.end = b;
            return s;
        }
        while (a < b) {
            const size_t style = cl[a].style;
            size_t k = a + 1;
            bool adjacent = true;
            for (; k < b && cl[k].style == style; ++k) adjacent = adjacent && cl[k].begin == cl[k - 1].end;
            std::string_view piece = text_.substr(cl[a].begin, cl[k - 1].end - cl[a].begin);
            if (!adjacent) {
                piece_.clear();
                for (size_t j = a; j < k; ++j) piece_.append(Bytes(cl[j]));
                piece = piece_;
            }
            const FontStyle& font = parsed_.styles[style].font;
            if (style == s.style) {
                std::string_view joined;
                if (adjacent && s.lastCluster.data() + s.lastCluster.size() == piece.data()) {
                    joined = std::string_view(s.lastCluster.data(), s.lastCluster.size() + piece.size());
                } else {
                    joined_.assign(s.lastCluster);
                    joined_.append(piece);
                    joined = joined_;
                }
                s.lastWidth += metrics_.Advance(joined, font) - metrics_.Advance(s.lastCluster, font);
            } else {
                s.closed += s.lastWidth;
                s.style = style;
                s.lastWidth = metrics_.Advance(piece, font);
            }
            s.lastCluster = Bytes(cl[k - 1]);
            a = k;
        }
        s.end = b;
        return s;
    }

    std::string_view Bytes(const Cluster& c) const { return text_.substr(c.begin, c.end - c.begin); }

private:
    const FontMetrics& metrics_;
    std::string_view text_;
    const Parsed& parsed_;
    const AsciiSums* sums_ = nullptr;  // set when the widths come from sums
    mutable std::string piece_, joined_;
};

struct LineSpan {
    size_t begin = 0, end = 0;  // drawn characters
    size_t newline = kNone;     // the newline that ends the line, if one does
};

// Breaking stops once `maxLines` lines are known: the lines before it are the same either way.
// The greedy breaking of n characters whose kinds `kindAt(i)` gives, measured by
// `extend(line, a, b)` (the line with characters [a, b) appended).
template <class KindAt, class Extend>
void BreakInto(std::vector<LineSpan>& lines, size_t n, const KindAt& kindAt, const Extend& extend,
               const TextLayoutOptions& options, size_t maxLines) {
    lines.clear();
    if (n == 0 || maxLines == 0) return;
    const bool wrapping = options.wrap && options.wrapWidth > 0;
    const double limit = options.wrapWidth + kFitSlack;
    size_t i = 0;
    while (true) {
        LineState line = LineState::At(i);
        auto finish = [&](size_t newline) { lines.push_back({line.begin, line.end, newline}); };
        while (i < n && kindAt(i) != CharKind::Newline && lines.size() < maxLines) {
            size_t s = i;
            while (i < n && kindAt(i) == CharKind::Space) ++i;
            const size_t w = i;
            while (i < n && kindAt(i) == CharKind::Text) ++i;
            const size_t we = i;
            if (w == we) break;  // spaces before the end of the paragraph are not drawn
            if (!wrapping) {
                line.end = we;
                continue;
            }
            if (!line.Empty()) {
                LineState longer = extend(line, s, we);
                if (longer.Width() <= limit) {
                    line = longer;
                    continue;
                }
                finish(kNone);
                line = LineState::At(w);
                s = w;
            }
            // An empty line: the word fits whole (with the paragraph's leading spaces, if they
            // fit too, else without them, as at any break), or it is broken between characters.
            LineState whole = extend(line, s, we);
            if (whole.Width() > limit && s != w) {
                line = LineState::At(w);
                whole = extend(line, w, we);
            }
            if (whole.Width() <= limit) {
                line = whole;
                continue;
            }
            for (size_t c = w; c < we; ++c) {
                LineState one = extend(line, c, c + 1);
                if (!line.Empty() && one.Width() > limit) {
                    finish(kNone);
                    line = extend(LineState::At(c), c, c + 1);
                } else {
                    line = one;
                }
            }
        }
        if (lines.size() >= maxLines) break;
        while (i < n && kindAt(i) != CharKind::Newline) ++i;
        if (i == n) {
            finish(kNone);
            break;
        }
        finish(i);
        ++i;
        if (lines.size() >= maxLines) break;
    }
}

void BreakLinesInto(std::vector<LineSpan>& lines, const Breaker& breaker, const Parsed& p,
                    const TextLayoutOptions& options, size_t maxLines = kNone) {
    BreakInto(
        lines, p.clusters.size(), [&](size_t i) { return p.clusters[i].kind; },
        [&](const LineState& s, size_t a, size_t b) { return breaker.Extend(s, a, b); }, options, maxLines);
}

// How each byte takes part in the counting below; anything but Letter, Space and Newline sends the
// text to the general path, except the NUL that ends the walk's copy of the text.
enum class ByteClass : std::uint8_t { Letter, Space, Newline, Other };

struct ByteClasses {
    std::array<ByteClass, 256> of{};
    explicit ByteClasses(bool richText) {
        for (int c = 0; c < 256; ++c) of[c] = c < 0x80 ? ByteClass::Letter : ByteClass::Other;
        of[' '] = ByteClass::Space;
        of['\n'] = ByteClass::Newline;
        of['\r'] = ByteClass::Other;  // one newline with the "\n" after it
        of['\0'] = ByteClass::Other;  // the end of the copy; inside a text it is left to the general path
        if (richText) of['<'] = ByteClass::Other;
    }
};

// The largest width in 1/64 pixels that BreakInto lets fit under `limit`: widths there are these
// sums over 64, exactly, so comparing the sums gives the same answers.
std::int64_t FitLimit(double limit) {
    if (!(limit < 0x1p40)) return std::int64_t{1} << 60;  // wider than any text: everything fits
    auto fits = [&](std::int64_t w) { return static_cast<double>(w) / 64.0 <= limit; };
    std::int64_t w = static_cast<std::int64_t>(std::floor(limit * 64.0));
    while (fits(w + 1)) ++w;
    while (!fits(w)) --w;
    return w;
}

// BreakInto's lines of a text whose bytes are its characters (ASCII, no markup, no carriage
// return), counted in one walk through the font's steps; -1 for any other text. A line's width is
// the sum of the steps up to its end less the sum where its first character starts (the kerning
// before that character left out). Words that fit on the line they join are summed without
// checks; a word that does not fit, starts a paragraph or met a step not loaded yet is walked
// again with checks and placed as BreakInto places it.
class AsciiLineCounter {
public:
    AsciiLineCounter(AsciiStepTable& table, std::int64_t limit, int maxLines)
        : table_(table), pairs_(table.Pairs()), limit_(limit), maxLines_(maxLines) {}

    int Count(const unsigned char* p, std::size_t n, const ByteClass* classOf) {
        const std::int32_t* steps = table_.Steps();
        const std::uint32_t* rows = table_.Rows();
        // The walk's own copies, kept in registers; Place works on the members.
        std::int64_t x = 0;
        std::size_t row = AsciiStepTable::kStart;
        std::size_t i = 0;
        while (true) {
            // A paragraph: its first word is placed on an empty line, which nothing fits on.
            empty_ = true;
            std::int64_t lineStart = kNothingFits;
            while (true) {
                if (!empty_ && i >= skipFrom_) Skip(p, i, x, row);
                const std::size_t s = i;
                const std::int64_t xAtS = x;
                const auto rowAtS = static_cast<std::uint32_t>(row);
                std::int32_t seen = 0;  // bits of every step summed: kUnknown's bit, if one was
                while (p[i] == ' ') {
                    const std::int32_t step = steps[row + ' '];
                    seen |= step;
                    x += step;
                    row = rows[' '];
                    ++i;
                }
                unsigned char c = p[i];
                ByteClass k = classOf[c];
                if (k != ByteClass::Letter) {
                    if (k == ByteClass::Newline || i == n) break;
                    return -1;
                }
                const std::size_t w = i;
                const std::int64_t xAtW = x;
                const auto rowAtW = static_cast<std::uint32_t>(row);
                const unsigned char* q = p + i;
                do {
                    const std::int32_t step = steps[row + c];
                    seen |= step;
                    x += step;
                    row = rows[c];
                    c = *++q;
                    k = classOf[c];
                } while (k == ByteClass::Letter);
                i = static_cast<std::size_t>(q - p);
                // Negative steps share kUnknown's bit too: they only cost the checked walk.
                if (((seen & AsciiStepTable::kUnknown) != 0) | (x - lineStart > limit_)) {
                    const bool exact = (seen & AsciiStepTable::kUnknown) == 0;
                    const Stretch stretch{
                        s, w, i, xAtS, xAtW, x, rowAtS, rowAtW, static_cast<std::uint32_t>(row), exact};
                    Place(p, stretch);
                    if (lines_ >= maxLines_) return maxLines_;
                    x = x_;
                    row = row_;
                    lineStart = lineStart_;
                }
                if (k != ByteClass::Space) {
                    if (k == ByteClass::Newline || i == n) break;
                    return -1;
                }
            }
            // Spaces before the end of the paragraph are not drawn: they were summed, not placed.
            ++lines_;
            if (i == n || lines_ >= maxLines_) break;
            x += table_.Step(static_cast<std::uint32_t>(row), '\n');
            row = table_.Next('\n');
            ++i;
        }
        return std::min(lines_, maxLines_);
    }

private:
    // The entry of Pairs() of the byte at `q` with the byte before it, both read at once where
    // bytes are stored low first.
    static std::size_t Pair(const unsigned char* q) {
        if constexpr (std::endian::native == std::endian::little) {
            std::uint16_t both;
            std::memcpy(&both, q - 1, sizeof both);
            return both;
        } else {
            return static_cast<std::size_t>(q[0]) << 8 | q[-1];
        }
    }

    // Most of a line is words that fit: from a space of a line that has words, whole pieces of 8
    // bytes (then half a piece) are summed without looking at words while the line still fits at
    // the piece's end (steps below 0 are never learned, so no word inside ends wider). The walk
    // goes on from the start of the word, or the spaces, the skip stopped in; the piece it stopped
    // at is walked byte by byte. A piece with a byte not learned learns it for the next time.
    void Skip(const unsigned char* p, std::size_t& i, std::int64_t& x, std::size_t& row) {
        const std::int32_t* pairs = pairs_;
        const std::int64_t room = lineStart_ + limit_;
        std::size_t j = i;
        std::int64_t at = x;
        std::size_t walked = 0;  // the end of the piece the skip stopped at
        while (true) {
            std::int64_t sum = 0;
            std::int32_t all = AsciiStepTable::kKnownPair;
            for (std::size_t b = 0; b < 8; ++b) {
                const std::int32_t e = pairs[Pair(p + j + b)];
                sum += e;
                all &= e;
            }
            if ((all & AsciiStepTable::kKnownPair) == 0) {
                Learn(p, j);
                walked = j + 8;
                break;
            }
            sum -= 8 * std::int64_t{AsciiStepTable::kKnownPair};
            if (at + sum > room) {
                // Near the line's end: the first half of the piece may still fit.
                walked = j + 8;
                std::int64_t half = -4 * std::int64_t{AsciiStepTable::kKnownPair};
                for (std::size_t b = 0; b < 4; ++b) half += pairs[Pair(p + j + b)];
                if (at + half <= room) {
                    at += half;
                    j += 4;
                }
                break;
            }
            at += sum;
            j += 8;
        }
        skipFrom_ = walked;
        if (j == i) return;
        // p[i] is a space: the way back ends after it at the latest.
        while (p[j - 1] != ' ' && p[j] != ' ') {
            --j;
            at -= pairs[Pair(p + j)] - AsciiStepTable::kKnownPair;
        }
        i = j;
        x = at;
        row = table_.Next(p[j - 1]);
    }

    // Learns the pairs of the piece at j, up to a byte the walk stops at.
    void Learn(const unsigned char* p, std::size_t j) {
        for (std::size_t m = j; m < j + 8; ++m) {
            const unsigned char c = p[m];
            if (c >= 0x80 || c == '\n' || c == '\r' || c == '\0' || c == '<') return;
            table_.LearnPair(p[m - 1], c);
        }
    }

    // The word [w, we) with the spaces [s, w) before it, with the sums and rows the walk had at
    // s, w and we; `exact` when every step it summed was known.
    struct Stretch {
        std::size_t s, w, we;
        std::int64_t xAtS, xAtW, xAtWe;
        std::uint32_t rowAtS, rowAtW, rowAtWe;
        bool exact;
    };

    // Places the stretch: on the line, on a new one, or broken between characters. A stretch
    // that met a step not loaded yet is summed again from s, with every step checked.
    void Place(const unsigned char* p, const Stretch& stretch) {
        const std::size_t s = stretch.s, w = stretch.w, we = stretch.we;
        std::int64_t x = stretch.xAtWe, xAtW = stretch.xAtW;
        std::uint32_t row = stretch.rowAtWe, rowAtW = stretch.rowAtW;
        std::int64_t fromS = 0, fromW = 0;  // where a line starting at s or w starts
        if (stretch.exact) {
            fromW = xAtW + table_.Step(rowAtW, p[w]) - table_.Alone(p[w]);
            fromS = s == w ? fromW : stretch.xAtS + table_.Step(stretch.rowAtS, p[s]) - table_.Alone(p[s]);
        } else {
            x = stretch.xAtS;
            row = stretch.rowAtS;
            for (std::size_t k = s; k < we; ++k) {
                if (k == w) {
                    xAtW = x;
                    rowAtW = row;
                }
                x += table_.Step(row, p[k]);
                row = table_.Next(p[k]);
                if (k == s) fromS = x - table_.Alone(p[k]);
                if (k == w) fromW = x - table_.Alone(p[k]);
            }
        }
        x_ = x;
        row_ = row;
        if (!empty_) {
            if (x - lineStart_ <= limit_) return;
            ++lines_;
            fromS = fromW;
        }
        empty_ = false;
        // An empty line: the word fits whole (with the paragraph's leading spaces, if they fit
        // too, else without them, as at any break), or it is broken between characters.
        if (x - fromS <= limit_) {
            lineStart_ = fromS;
            return;
        }
        lineStart_ = fromW;
        if (x - fromW <= limit_) return;
        // Each character on the line that still takes it, at least one per line.
        std::int64_t at = xAtW;
        row = rowAtW;
        for (std::size_t k = w; k < we; ++k) {
            at += table_.Step(row, p[k]);
            row = table_.Next(p[k]);
            if (k > w && at - lineStart_ > limit_) {
                ++lines_;
                lineStart_ = at - table_.Alone(p[k]);
            }
        }
    }

    // Where an empty line starts for the walk: no word fits it, so every first word is placed.
    static constexpr std::int64_t kNothingFits = std::numeric_limits<std::int64_t>::min() / 2;

    AsciiStepTable& table_;
    const std::int32_t* pairs_;
    const std::int64_t limit_;
    const int maxLines_;
    std::size_t skipFrom_ = 0;  // no skip before here: the piece there was walked byte by byte
    int lines_ = 0;
    std::int64_t x_ = 0;  // the sum of the steps of the bytes walked
    std::uint32_t row_ = AsciiStepTable::kStart;
    std::int64_t lineStart_ = 0;
    bool empty_ = true;  // no word on the line yet
};

int CountAsciiLines(AsciiStepTable& table, std::string_view text, const TextLayoutOptions& options,
                    int maxLines) {
    static const ByteClasses kPlain(false), kRich(true);
    const ByteClass* classOf = (options.richText ? kRich : kPlain).of.data();
    const std::size_t n = text.size();
    if (!(options.wrap && options.wrapWidth > 0)) {
        int lines = 1;
        for (const char ch : text) {
            const ByteClass k = classOf[static_cast<unsigned char>(ch)];
            if (k == ByteClass::Other) return -1;
            if (k == ByteClass::Newline) ++lines;
        }
        return std::min(lines, maxLines);
    }
    // A copy ending in NUL: the walk stops at it without testing for the end at every byte, and a
    // skip reads a whole piece past it. The copy is the thread's own and keeps its storage from
    // one count to the next.
    thread_local std::string copy;
    copy.assign(text);
    copy.append(8, '\0');
    const auto* p = reinterpret_cast<const unsigned char*>(copy.c_str());
    AsciiLineCounter counter(table, FitLimit(options.wrapWidth + kFitSlack), maxLines);
    return counter.Count(p, n, classOf);
}

std::vector<LineSpan> BreakLines(const Breaker& breaker, const Parsed& p, const TextLayoutOptions& options) {
    std::vector<LineSpan> lines;
    BreakLinesInto(lines, breaker, p, options);
    return lines;
}

// Which line each tag is written in. At a newline a tag goes where it stands. Where a line was
// wrapped, closing tags right after its last word stay with it and everything from the first
// opening tag on moves to the next line, so no line ends with a tag that opens nothing.
std::vector<size_t> AssignTags(const std::vector<Tag>& tags, const std::vector<LineSpan>& lines) {
    std::vector<size_t> lineOf(tags.size(), 0);
    size_t k = 0;
    for (size_t t = 0; t < tags.size(); ++t) {
        const size_t j = tags[t].before;
        while (k + 1 < lines.size()) {
            const LineSpan& line = lines[k];
            if (line.newline != kNone ? j <= line.newline
                                      : j < line.end || (j <= lines[k + 1].begin && tags[t].close))
                break;
            ++k;  // once a tag moved on, the ones after it in the same gap follow
        }
        lineOf[t] = k;
    }
    return lineOf;
}

}  // namespace

// The pair table is filled by the walks above as they meet pairs: it lives with them, in every build
// (the browser one too, which has no FreeType fonts).
const std::int32_t* AsciiStepTable::Pairs() {
    if (!pairs_) pairs_ = std::make_unique<std::int32_t[]>(256 * 256);  // all 0: nothing learned
    return pairs_.get();
}

std::int32_t AsciiStepTable::LearnPair(unsigned char before, unsigned char c) {
    const std::int32_t step = Step(Next(before), c);
    // Bytes a walk must stop at, and a step that could make a line narrower, are never learned.
    const bool stops = c == '\n' || c == '\r' || c == '\0' || c == '<';
    if (!stops && step >= 0 && step < (1 << 24) && pairs_)
        pairs_[static_cast<std::size_t>(c) << 8 | before] = step + kKnownPair;
    return step;
}

int CountTextLines(const FontMetrics& metrics, std::string_view text, const TextLayoutOptions& options,
                   int atMost) {
    if (atMost <= 0) return 0;
    // Counting runs for every block of words a dialogue writes: the lists are the thread's own and
    // keep their storage from one count to the next.
    thread_local Parsed parsed;
    thread_local std::vector<LineSpan> lines;
    if (text.empty()) return 0;
    if (AsciiStepTable* table = metrics.AsciiSteps(options.style)) {
        const int counted = CountAsciiLines(*table, text, options, atMost);
        if (counted >= 0) return counted;
    }
    ParseInto(parsed, text, options);
    const Breaker breaker(metrics, text, parsed);
    BreakLinesInto(lines, breaker, parsed, options, static_cast<size_t>(atMost));
    // A word broken between characters may finish a few lines past the limit at once.
    return static_cast<int>(std::min(lines.size(), static_cast<size_t>(atMost)));
}

TextLayoutResult LayoutText(const FontMetrics& metrics, std::string_view text,
                            const TextLayoutOptions& options) {
    TextLayoutResult result;
    const Parsed parsed = Parse(text, options);
    const Breaker breaker(metrics, text, parsed);
    const std::vector<LineSpan> spans = BreakLines(breaker, parsed, options);
    const std::vector<size_t> lineOf = AssignTags(parsed.tags, spans);
    const double spacing = std::max(0.0, options.lineSpacing);

    std::vector<OpenTag> open;
    size_t t = 0;
    for (size_t k = 0; k < spans.size(); ++k) {
        const LineSpan& span = spans[k];
        TextLine line;
        for (const OpenTag& o : open) {
            const Tag& tag = parsed.tags[o.tag];
            line.text.append(text.substr(tag.begin, tag.end - tag.begin));
        }
        const RunStyle startStyle = Resolve(options.style, open);
        auto writeTag = [&] {
            const Tag& tag = parsed.tags[t];
            line.text.append(text.substr(tag.begin, tag.end - tag.begin));
            Apply(open, tag, t);
            ++t;
        };
        size_t runStyle = kNone;
        for (size_t c = span.begin; c < span.end; ++c) {
            while (t < parsed.tags.size() && lineOf[t] == k && parsed.tags[t].before <= c) writeTag();
            const Cluster& cluster = parsed.clusters[c];
            line.text.append(breaker.Bytes(cluster));
            if (cluster.style != runStyle) {
                const RunStyle& s = parsed.styles[cluster.style];
                line.runs.push_back({"", s.font, s.color, 0, 0});
                runStyle = cluster.style;
            }
            line.runs.back().text.append(breaker.Bytes(cluster));
        }
        while (t < parsed.tags.size() && lineOf[t] == k) writeTag();
        for (size_t o = open.size(); o-- > 0;) line.text.append(CloserOf(open[o].kind));

        double natural = 0;
        for (TextRun& run : line.runs) {
            run.x = line.width;
            run.width = metrics.Advance(run.text, run.style);
            line.width += run.width;
            natural = std::max(natural, metrics.LineHeight(run.style));
            line.ascent = std::max(line.ascent, metrics.Ascent(run.style));
        }
        if (line.runs.empty()) {
            natural = metrics.LineHeight(startStyle.font);
            line.ascent = metrics.Ascent(startStyle.font);
        }
        line.y = result.height;
        line.height = natural * spacing;
        result.height += line.height;
        result.width = std::max(result.width, line.width);
        result.lines.push_back(std::move(line));
    }
    return result;
}

}  // namespace engine
