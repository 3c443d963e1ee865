// Owns font measurement: widths of text runs, line heights and ascents, read from real font files.
// It measures only; laying text out in lines belongs to text_layout, drawing to the front ends.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Decodes the UTF-8 code point at byte `i` and moves `i` past it. Malformed bytes read as
/// U+FFFD one byte at a time, so any byte string can be walked without reading past its end.
char32_t NextCodePoint(std::string_view utf8, size_t& i);

// A font face at a pixel size. `family` names the font files: "DejaVuSans" is DejaVuSans.ttf,
// DejaVuSans-Bold.ttf, DejaVuSans-Oblique.ttf and DejaVuSans-BoldOblique.ttf.
struct FontStyle {
    std::string family = "DejaVuSans";
    int size = 36;
    bool bold = false;
    bool italic = false;

    bool operator==(const FontStyle&) const = default;
};

// The widths of ASCII bytes in one face at one size as Advance sums them, in 1/64 pixels: a
// byte's step is its advance plus the kerning after the byte before it. Line breaking walks a text
// through it byte by byte, without a call, a lock or a list per letter. One thread owns a table;
// a step not known yet is loaded from the font on first use.
class AsciiStepTable {
public:
    static constexpr std::uint32_t kStart = 128 * 128;  // the row of a text's first byte
    /// What an unchecked read gives for a step not loaded yet. No loaded step but a negative one
    /// has this bit, so a walk that ORs together the steps it sums learns whether to sum them
    /// again with Step.
    static constexpr std::int32_t kUnknown = 1 << 30;

    virtual ~AsciiStepTable() = default;

    /// What byte `c` (< 128) adds after the bytes read so far, whose last one gave `row` (kStart
    /// for none). The width of a run is the sum of its steps from kStart.
    std::int32_t Step(std::uint32_t row, unsigned char c) {
        const std::int32_t step = steps_[row + c];
        return step != kUnknown ? step : Fill(row, c);
    }
    /// The row after byte `c`; known once a step of `c` has been read.
    std::uint32_t Next(unsigned char c) const { return next_[c]; }
    /// What `c` adds at the start of a run, without kerning; known once a step of `c` has been read.
    std::int32_t Alone(unsigned char c) const { return steps_[kStart + c]; }

    /// The steps by row + byte and the rows by byte, for a walk that reads them without a check:
    /// an unknown step reads as kUnknown and the row after a byte not loaded yet as kStart.
    const std::int32_t* Steps() const { return steps_.data(); }
    const std::uint32_t* Rows() const { return next_.data(); }

    /// What a learned entry of Pairs() carries besides its step.
    static constexpr std::int32_t kKnownPair = 1 << 30;
    /// Steps by the pair of bytes they join, for a walk that reads two bytes at once: entry
    /// `c << 8 | before` (any two bytes) is what `c` adds after `before`, plus kKnownPair, once LearnPair learned
    /// it; 0 until then, and always for a newline, a carriage return, '<', NUL, a byte from 0x80
    /// and a step below 0, so a walk that ANDs its entries learns whether it met one of those.
    const std::int32_t* Pairs();
    /// Step(row after `before`, c), learning its entry where it can. `before` (below 0x80) must
    /// have been read already, so that its row is known; `c` must be below 0x80.
    std::int32_t LearnPair(unsigned char before, unsigned char c);

protected:
    AsciiStepTable() {
        steps_.fill(kUnknown);
        next_.fill(kStart);
    }
    /// Loads the step of `c` in `row`, and with it Alone(c) and Next(c), and returns the step.
    virtual std::int32_t Fill(std::uint32_t row, unsigned char c) = 0;

    std::array<std::int32_t, kStart + 128> steps_;  // row + byte: a row per byte before (kerning), kStart
    std::array<std::uint32_t, 128> next_;           // byte * 128 when it kerns with the next, else kStart
    std::unique_ptr<std::int32_t[]> pairs_;         // 256 x 256 entries, made on first use
};

// What text layout needs to know of a font. Widths are in pixels.
class FontMetrics {
public:
    virtual ~FontMetrics() = default;

    /// Width of a run of UTF-8 text drawn in one style, kerning included. The layout measures a
    /// line in pieces and relies on widths adding up pair by pair:
    /// Advance("ab" + "c") == Advance("ab") + Advance("bc") - Advance("b").
    virtual double Advance(std::string_view utf8, const FontStyle& style) const = 0;
    /// Distance from one baseline to the next.
    virtual double LineHeight(const FontStyle& style) const = 0;
    /// Distance from the top of a line to its baseline.
    virtual double Ascent(const FontStyle& style) const = 0;

    /// The width steps of ASCII text in `style`, or null when these metrics keep none (the layout
    /// then calls Advance). The table is the calling thread's own and stays valid until that
    /// thread next calls these metrics.
    virtual AsciiStepTable* AsciiSteps(const FontStyle& /*style*/) const { return nullptr; }
};

// Measures with FreeType, loading faces from a list of font folders on first use. Glyph advances
// are cached per face, size and character, so measuring the same text again costs a few lookups;
// ASCII text is measured from tables each thread keeps for itself, without taking the lock.
// A family that is not found falls back to DejaVuSans, with one warning per missing family.
// Safe to use from several threads; one instance is meant to be shared by layout and renderer.
class FreeTypeFonts final : public FontMetrics {
public:
    static constexpr const char* kFallbackFamily = "DejaVuSans";

    /// Folders are searched in order: the first folder holding a file of a family wins, so the
    /// game's own fonts go before the system folder.
    explicit FreeTypeFonts(std::vector<std::filesystem::path> folders = DefaultFolders());
    ~FreeTypeFonts() override;
    FreeTypeFonts(const FreeTypeFonts&) = delete;
    FreeTypeFonts& operator=(const FreeTypeFonts&) = delete;

    /// The system font folder this build was configured with.
    static std::vector<std::filesystem::path> DefaultFolders();

    double Advance(std::string_view utf8, const FontStyle& style) const override;
    AsciiStepTable* AsciiSteps(const FontStyle& style) const override;
    double LineHeight(const FontStyle& style) const override;
    double Ascent(const FontStyle& style) const override;

    /// The file that measures (and should draw) `style`, after fallbacks; null when no font file
    /// could be found at all. The string lives as long as this object.
    const std::string* FontFile(const FontStyle& style) const;

    /// Kerning is on by default. A renderer that places glyphs without kerning turns it off so
    /// that measured and drawn widths agree.
    bool Kerning() const;
    void SetKerning(bool kerning);

    /// Receives one line per problem (missing family, unreadable file); called outside any lock.
    /// Prints to stderr unless replaced. Set it before the first measurement.
    std::function<void(std::string)> warning;

private:
    struct Impl;
    struct AsciiTable;
    std::unique_ptr<Impl> impl_;

    void Emit(std::vector<std::string>& warnings) const;
    /// The calling thread's table for `style` at `size`, made (under the lock) on first use.
    AsciiTable& ThreadTable(const FontStyle& style, int size) const;
    /// The calling thread's table for `style` with its line height and ascent read.
    const AsciiTable& MetricsTable(const FontStyle& style) const;
};

}  // namespace engine
