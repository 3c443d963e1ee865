// Font measurement against values taken from a separate text renderer (SDL_ttf 2.20 sizing the same
// DejaVu files), and font lookup: folder order, style files, fallbacks and their warnings.
#include "engine/font.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>
#include <string>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

const fs::path kSystemFonts = STORY_DEFAULT_FONT_DIR;

FontStyle Style(int size, bool bold = false, bool italic = false, std::string family = "DejaVuSans") {
    FontStyle s;
    s.family = std::move(family);
    s.size = size;
    s.bold = bold;
    s.italic = italic;
    return s;
}

// Fonts whose warnings are kept for the test to read.
struct Fonts {
    explicit Fonts(std::vector<fs::path> folders = FreeTypeFonts::DefaultFolders())
        : fonts(std::move(folders)) {
        fonts.warning = [this](std::string line) { warnings.push_back(std::move(line)); };
    }
    FreeTypeFonts fonts;
    std::vector<std::string> warnings;
};

// A private folder of font files, removed after the test.
class FontFolder {
public:
    FontFolder() {
        std::string pattern = (fs::temp_directory_path() / "font_test_XXXXXX").string();
        root_ = mkdtemp(pattern.data());
    }
    ~FontFolder() { fs::remove_all(root_); }
    fs::path Dir(const std::string& name) const {
        fs::create_directories(root_ / name);
        return root_ / name;
    }
    fs::path Root() const { return root_; }

private:
    fs::path root_;
};

struct MetricsCase {
    int size;
    double lineHeight;
    double ascent;
};

// TTF_FontLineSkip and TTF_FontAscent for DejaVuSans.ttf: where FreeType's own rounded size
// metrics differ (8, 10, 14, 18, 20 px), the renderer's values win.
const MetricsCase kMetricsCases[] = {
    {8, 10, 8},   {10, 12, 10}, {14, 17, 13}, {16, 19, 15}, {18, 21, 17},
    {20, 24, 19}, {28, 33, 26}, {36, 42, 34}, {48, 56, 45}, {72, 84, 67},
};

TEST(FreeTypeFonts, LineHeightAndAscentMatchTheRenderer) {
    Fonts f;
    for (const auto& c : kMetricsCases) {
        SCOPED_TRACE(c.size);
        EXPECT_EQ(f.fonts.LineHeight(Style(c.size)), c.lineHeight);
        EXPECT_EQ(f.fonts.Ascent(Style(c.size)), c.ascent);
    }
    EXPECT_TRUE(f.warnings.empty());
}

struct AdvanceCase {
    const char* text;
    int size;
    double unkerned;  // TTF_SizeUTF8 width of the same string
    double kerned;
};

const AdvanceCase kAdvanceCases[] = {
    {"Hello world", 16, 89, 89},
    {"Hello world", 36, 201, 201},
    {"AVATAR Wave", 16, 115, 110},
    {"AVATAR Wave", 36, 259, 247},
    {"iiiii", 36, 50, 50},
    {"     ", 36, 55, 55},
    {"caf\u00e9 \u2014 \u201cquoted\u201d na\u00efve", 16, 181, 181},
    {"caf\u00e9 \u2014 \u201cquoted\u201d na\u00efve", 36, 409, 409},
};

TEST(FreeTypeFonts, AdvanceMatchesTheRendererWithAndWithoutKerning) {
    Fonts f;
    for (const auto& c : kAdvanceCases) {
        SCOPED_TRACE(c.text);
        f.fonts.SetKerning(true);
        EXPECT_EQ(f.fonts.Advance(c.text, Style(c.size)), c.kerned);
        f.fonts.SetKerning(false);
        EXPECT_EQ(f.fonts.Advance(c.text, Style(c.size)), c.unkerned);
    }
    EXPECT_EQ(f.fonts.Advance("", Style(36)), 0);
}

TEST(FreeTypeFonts, RunsAddUpPairByPair) {
    // The layout measures lines word by word and relies on this.
    Fonts f;
    const FontStyle s = Style(36);
    const std::string a = "AVA", b = "TAR To", joint = "A";
    EXPECT_EQ(f.fonts.Advance(a + b, s),
              f.fonts.Advance(a, s) + f.fonts.Advance(joint + b, s) - f.fonts.Advance(joint, s));
}

// Each thread measures ASCII from tables of its own: the same widths on every thread, also after
// kerning is switched while they measure, and also on a second instance made after the first.
TEST(FreeTypeFonts, ThreadsMeasureAsTheSharedCachesDo) {
    const std::vector<std::string> texts = {"AVAT Ta To, WAVE", "Listen, Mira: the tide turns.", "caf\u00e9 AV"};
    std::vector<double> kerned, unkerned;
    {
        Fonts reference;
        for (const auto& t : texts) kerned.push_back(reference.fonts.Advance(t, Style(36)));
        reference.fonts.SetKerning(false);
        for (const auto& t : texts) unkerned.push_back(reference.fonts.Advance(t, Style(36)));
    }
    for (int instance = 0; instance < 2; ++instance) {
        Fonts f;
        std::atomic<int> wrong{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t) {
            threads.emplace_back([&] {
                for (int round = 0; round < 200; ++round) {
                    for (std::size_t i = 0; i < texts.size(); ++i) {
                        const double w = f.fonts.Advance(texts[i], Style(36));
                        if (w != kerned[i] && w != unkerned[i]) ++wrong;
                        // Line heights come from the same tables.
                        if (f.fonts.LineHeight(Style(36)) != 42 || f.fonts.Ascent(Style(36)) != 34) ++wrong;
                    }
                }
            });
        }
        f.fonts.SetKerning(false);
        f.fonts.SetKerning(true);
        for (auto& thread : threads) thread.join();
        EXPECT_EQ(wrong.load(), 0);
        for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(f.fonts.Advance(texts[i], Style(36)), kerned[i]);
        f.fonts.SetKerning(false);
        for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(f.fonts.Advance(texts[i], Style(36)), unkerned[i]);
    }
}

TEST(FreeTypeFonts, MissingGlyphsAndBrokenBytesMeasureAsPlaceholderGlyphs) {
    Fonts f;
    const FontStyle s = Style(36);
    // DejaVuSans has no CJK: both measure as the .notdef glyph.
    const double notdef = f.fonts.Advance("\u4e2d", s);
    EXPECT_GT(notdef, 0);
    EXPECT_EQ(f.fonts.Advance("\u4e00", s), notdef);
    EXPECT_EQ(f.fonts.Advance("a\u4e2db", s), f.fonts.Advance("ab", s) + notdef);
    // A stray continuation byte, a cut sequence, an overlong form: one replacement glyph per byte
    // that cannot start a character.
    const double replacement = f.fonts.Advance("\ufffd", s);
    EXPECT_EQ(f.fonts.Advance("\x80", s), replacement);
    EXPECT_EQ(f.fonts.Advance("a\xe2\x80", s), f.fonts.Advance("a", s) + 2 * replacement);
    EXPECT_EQ(f.fonts.Advance("\xc0\xaf", s), 2 * replacement);
    EXPECT_TRUE(f.warnings.empty());
}

TEST(FreeTypeFonts, StylesUseTheirOwnFiles) {
    Fonts f;
    struct Want {
        bool bold, italic;
        const char* file;
    };
    for (const Want& w :
         {Want{false, false, "DejaVuSans.ttf"}, Want{true, false, "DejaVuSans-Bold.ttf"},
          Want{false, true, "DejaVuSans-Oblique.ttf"}, Want{true, true, "DejaVuSans-BoldOblique.ttf"}}) {
        const std::string* file = f.fonts.FontFile(Style(36, w.bold, w.italic));
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(*file, (kSystemFonts / w.file).string());
    }
    // Families that name their slanted faces "Italic" are found too.
    const std::string* serifItalic = f.fonts.FontFile(Style(36, false, true, "DejaVuSerif"));
    ASSERT_NE(serifItalic, nullptr);
    EXPECT_EQ(*serifItalic, (kSystemFonts / "DejaVuSerif-Italic.ttf").string());

    EXPECT_GT(f.fonts.Advance("Hello world", Style(36, true)), f.fonts.Advance("Hello world", Style(36)));
    EXPECT_TRUE(f.warnings.empty());
}

TEST(FreeTypeFonts, MissingFamilyFallsBackWithOneWarning) {
    Fonts f;
    const FontStyle missing = Style(36, false, false, "NoSuchFamily");
    EXPECT_EQ(f.fonts.Advance("Hello", missing), f.fonts.Advance("Hello", Style(36)));
    EXPECT_EQ(f.fonts.LineHeight(missing), 42);
    const FontStyle missingBold = Style(36, true, false, "NoSuchFamily");
    ASSERT_NE(f.fonts.FontFile(missingBold), nullptr);
    EXPECT_EQ(*f.fonts.FontFile(missingBold), (kSystemFonts / "DejaVuSans-Bold.ttf").string());
    ASSERT_EQ(f.warnings.size(), 1u);
    EXPECT_EQ(f.warnings[0], "Font family \"NoSuchFamily\" not found in the font folders; using DejaVuSans");
}

TEST(FreeTypeFonts, FamilyNamesCannotReachOutsideTheFolders) {
    FontFolder tmp;
    const fs::path fonts = tmp.Dir("fonts");
    fs::copy_file(kSystemFonts / "DejaVuSerif.ttf", tmp.Root() / "Outside.ttf");
    Fonts f({fonts, kSystemFonts});
    for (const char* family : {"../Outside", "/etc/passwd", "", "a/b"}) {
        const std::string* file = f.fonts.FontFile(Style(36, false, false, family));
        ASSERT_NE(file, nullptr) << family;
        EXPECT_EQ(*file, (kSystemFonts / "DejaVuSans.ttf").string()) << family;
    }
    ASSERT_EQ(f.warnings.size(), 4u);
    EXPECT_EQ(f.warnings[0], "Font family name \"../Outside\" is not a plain file name; using DejaVuSans");
}

TEST(FreeTypeFonts, EarlierFolderWinsAndMissingStylesUseTheRegularFace) {
    FontFolder tmp;
    const fs::path game = tmp.Dir("game");
    // The game ships its own "DejaVuSans" (here: the serif file under that name) and a family
    // with only a regular face.
    fs::copy_file(kSystemFonts / "DejaVuSerif.ttf", game / "DejaVuSans.ttf");
    fs::copy_file(kSystemFonts / "DejaVuSansMono.ttf", game / "Story.ttf");
    Fonts f({game, kSystemFonts});
    Fonts system;

    ASSERT_NE(f.fonts.FontFile(Style(36)), nullptr);
    EXPECT_EQ(*f.fonts.FontFile(Style(36)), (game / "DejaVuSans.ttf").string());
    EXPECT_NE(f.fonts.Advance("Hello world", Style(36)), system.fonts.Advance("Hello world", Style(36)));
    // The bold face is not in the game folder: the system folder still has it.
    EXPECT_EQ(*f.fonts.FontFile(Style(36, true)), (kSystemFonts / "DejaVuSans-Bold.ttf").string());

    const FontStyle storyBold = Style(36, true, false, "Story");
    EXPECT_EQ(*f.fonts.FontFile(storyBold), (game / "Story.ttf").string());
    EXPECT_EQ(f.fonts.Advance("Hello", storyBold),
              f.fonts.Advance("Hello", Style(36, false, false, "Story")));
    ASSERT_EQ(f.warnings.size(), 1u);
    EXPECT_EQ(f.warnings[0], "Font family \"Story\" has no bold face; using its regular face");
}

TEST(FreeTypeFonts, UnreadableFileIsSkippedWithAWarning) {
    FontFolder tmp;
    const fs::path game = tmp.Dir("game");
    std::ofstream(game / "Broken.ttf") << "not a font";
    Fonts f({game, kSystemFonts});
    EXPECT_EQ(*f.fonts.FontFile(Style(36, false, false, "Broken")),
              (kSystemFonts / "DejaVuSans.ttf").string());
    ASSERT_EQ(f.warnings.size(), 2u);
    EXPECT_NE(f.warnings[0].find("Broken.ttf cannot be read"), std::string::npos) << f.warnings[0];
    EXPECT_EQ(f.warnings[1], "Font family \"Broken\" not found in the font folders; using DejaVuSans");
}

TEST(FreeTypeFonts, NoFontAtAllStillMeasuresSomething) {
    FontFolder tmp;
    Fonts f({tmp.Dir("empty")});
    EXPECT_EQ(f.fonts.FontFile(Style(36)), nullptr);
    EXPECT_GT(f.fonts.Advance("Hello", Style(36)), f.fonts.Advance("Hi", Style(36)));
    EXPECT_GT(f.fonts.LineHeight(Style(36)), 36);
    EXPECT_EQ(f.warnings.size(), 1u);
}

}  // namespace
}  // namespace engine
