// Owns font measurement: widths of text runs, line heights and ascents, read from real font files.
// It measures only; laying text out in lines belongs to text_layout, drawing to the front ends.
#pragma once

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

    /// For a text of ASCII bytes only, the pieces its widths are made of, in 1/64 pixels:
    /// `kerns[i]` between text[i-1] and text[i] (0 at i = 0) and `upTo[i]` the width of the first
    /// i bytes, kerning included, so that Advance(text.substr(a, n)) * 64 is
    /// upTo[a + n] - upTo[a] - kerns[a]. `kerns` holds text.size() values, `upTo` one more. Line
    /// breaking measures many pieces of one text and subtracts these instead. False when these
    /// metrics keep no such table: the layout then calls Advance.
    virtual bool AsciiSteps(std::string_view /*text*/, const FontStyle& /*style*/, std::int32_t* /*kerns*/,
                            std::int64_t* /*upTo*/) const {
        return false;
    }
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
    bool AsciiSteps(std::string_view text, const FontStyle& style, std::int32_t* kerns,
                    std::int64_t* upTo) const override;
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
    /// Loads into `table` what it lacks of `right`, of `left` (128: none) and of the pair's kerning.
    void FillAscii(AsciiTable& table, unsigned char left, unsigned char right) const;
};

}  // namespace engine
