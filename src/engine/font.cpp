// Owns the FreeType faces and the glyph caches behind FreeTypeFonts, and the font file lookup.
// Nothing here lays out or draws text.
#include "engine/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <limits>
#include <map>
#include <mutex>
#include <set>
#include <unordered_map>
#include <utility>

#include <fmt/format.h>

namespace engine {
namespace {

constexpr int kMinSize = 1;
constexpr int kMaxSize = 2048;

// Used only when not even the fallback family can be found: a box sized by a guess close to
// DejaVuSans beats a box of width zero.
constexpr double kEstimatedAdvance = 0.6;
constexpr double kEstimatedLineHeight = 1.17;
constexpr double kEstimatedAscent = 0.93;

int ClampSize(int size) {
    return std::clamp(size, kMinSize, kMaxSize);
}

// 26.6 fixed point to pixels, rounded up the way SDL_ttf rounds its line skip and ascent, so a
// box sized here matches lines drawn there.
double CeilPixels(FT_Long v) {
    return static_cast<double>((v + 63) & -64) / 64.0;
}

// A family names files inside the font folders; anything that could reach outside them, or
// that is not a plain file name, is refused.
bool IsPlainFamilyName(const std::string& family) {
    if (family.empty() || family.size() > 128) return false;
    return std::all_of(family.begin(), family.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
               c == '_' || c == ' ';
    });
}

std::string StyleWord(bool bold, bool italic) {
    if (bold && italic) return "bold italic";
    if (bold) return "bold";
    if (italic) return "italic";
    return "regular";
}

void PrintWarning(std::string line) {
    std::cerr << line << '\n';
}

// Tells the instances apart in the per-thread tables, also one made where another was freed.
std::atomic<std::uint64_t> nextFontsId{1};

constexpr std::size_t kThreadTables = 8;  // faces and sizes a thread keeps at once

}  // namespace

// The ASCII steps of one face at one size as one thread has measured them. Only that thread
// reads or writes it, so a known step takes no lock; an unknown one asks the shared caches under
// the lock and keeps the answer. Dialogue is almost all ASCII and in a handful of styles.
struct FreeTypeFonts::AsciiTable final : AsciiStepTable {
    const FreeTypeFonts* fonts = nullptr;
    std::uint64_t owner = 0;
    std::uint64_t generation = 0;
    std::string family;
    bool bold = false, italic = false;
    int size = 0;
    std::uint64_t lastUse = 0;
    void* face = nullptr;  // the Impl's face after fallbacks; null: measured by an estimate
    bool kerning = false;
    bool hasMetrics = false;  // lineHeight and ascent read from the face
    double lineHeight = 0, ascent = 0;

    bool Is(std::uint64_t id, std::uint64_t gen, const FontStyle& style, int clampedSize) const {
        return owner == id && generation == gen && size == clampedSize && bold == style.bold &&
               italic == style.italic && family == style.family;
    }

protected:
    std::int32_t Fill(std::uint32_t row, unsigned char c) override;
};

struct FreeTypeFonts::Impl {
    struct Glyph {
        FT_UInt index = 0;
        FT_Pos advance = 0;  // 26.6, hinted
    };
    struct SizeMetrics {
        double lineHeight = 0;
        double ascent = 0;
    };
    static constexpr std::int32_t kUnknownKern = std::numeric_limits<std::int32_t>::min();

    // What is known of one face at one size. ASCII, most of any dialogue, sits in flat tables;
    // everything else in hash maps.
    struct SizeCache {
        int size = 0;
        bool hasMetrics = false;
        SizeMetrics metrics;
        std::array<Glyph, 128> ascii{};
        std::array<bool, 128> asciiLoaded{};
        std::unordered_map<char32_t, Glyph> glyphs;
        std::vector<std::int32_t> asciiKern;                  // left * 128 + right, filled on use
        std::unordered_map<std::uint64_t, FT_Pos> kernPairs;  // left glyph << 32 | right glyph
    };
    struct Face {
        std::string path;
        FT_Face face = nullptr;
        int size = 0;  // the size currently set on `face`
        bool kerning = false;
        std::unordered_map<int, std::unique_ptr<SizeCache>> sizes;
        SizeCache* lastSize = nullptr;
    };

    const std::uint64_t id = nextFontsId.fetch_add(1, std::memory_order_relaxed);
    std::atomic<std::uint64_t> generation{0};  // moves on when kerning is switched: tables go stale
    std::vector<std::filesystem::path> folders;
    FT_Library library = nullptr;
    bool kerning = true;
    std::mutex mutex;
    std::vector<std::unique_ptr<Face>> faces;
    std::map<std::string, Face*> facesByPath;
    std::map<std::string, Face*> resolved;  // family + style flags -> face after fallbacks, or null
    std::set<std::string> warned;

    // The last style resolved: dialogue measures the same style many times in a row.
    std::string lastFamily;
    bool lastBold = false, lastItalic = false;
    Face* lastFace = nullptr;
    bool hasLast = false;

    void Warn(std::vector<std::string>& out, std::string line) {
        if (warned.insert(line).second) out.push_back(std::move(line));
    }

    bool SetSize(Face& f, int size) {
        if (f.size == size) return true;
        if (FT_Set_Char_Size(f.face, 0, static_cast<FT_F26Dot6>(size) * 64, 72, 72) != 0) return false;
        f.size = size;
        return true;
    }

    Face* Open(const std::filesystem::path& path, std::vector<std::string>& out) {
        const std::string key = path.string();
        if (auto it = facesByPath.find(key); it != facesByPath.end()) return it->second;
        if (library == nullptr) return nullptr;
        FT_Face face = nullptr;
        const FT_Error err = FT_New_Face(library, key.c_str(), 0, &face);
        if (err != 0 || !FT_IS_SCALABLE(face)) {
            if (face != nullptr) FT_Done_Face(face);
            Warn(out, fmt::format("Font file {} cannot be read (FreeType error {}); skipping it", key, err));
            facesByPath.emplace(key, nullptr);
            return nullptr;
        }
        auto f = std::make_unique<Face>();
        f->path = key;
        f->face = face;
        f->kerning = FT_HAS_KERNING(face);
        Face* raw = f.get();
        faces.push_back(std::move(f));
        facesByPath.emplace(key, raw);
        return raw;
    }

    // The first readable file of `family` in the given style, searching the folders in order.
    Face* Find(const std::string& family, bool bold, bool italic, std::vector<std::string>& out) {
        static const std::vector<std::string> kRegular = {"", "-Regular"};
        static const std::vector<std::string> kBold = {"-Bold"};
        static const std::vector<std::string> kItalic = {"-Oblique", "-Italic"};
        static const std::vector<std::string> kBoldItalic = {"-BoldOblique", "-BoldItalic"};
        const auto& suffixes = bold && italic ? kBoldItalic : bold ? kBold : italic ? kItalic : kRegular;
        for (const auto& folder : folders) {
            for (const auto& suffix : suffixes) {
                for (const char* ext : {".ttf", ".otf"}) {
                    const auto path = folder / (family + suffix + ext);
                    std::error_code ec;
                    if (!std::filesystem::is_regular_file(path, ec)) continue;
                    if (Face* f = Open(path, out)) return f;
                }
            }
        }
        return nullptr;
    }

    Face* Resolve(const FontStyle& style, std::vector<std::string>& out) {
        if (hasLast && style.bold == lastBold && style.italic == lastItalic && style.family == lastFamily)
            return lastFace;
        std::string key = style.family;
        key += '\0';
        key += style.bold ? 'b' : '-';
        key += style.italic ? 'i' : '-';
        Face* face = nullptr;
        if (auto it = resolved.find(key); it != resolved.end()) {
            face = it->second;
        } else {
            face = ResolveUncached(style, out);
            resolved.emplace(std::move(key), face);
        }
        lastFamily = style.family;
        lastBold = style.bold;
        lastItalic = style.italic;
        lastFace = face;
        hasLast = true;
        return face;
    }

    Face* ResolveUncached(const FontStyle& style, std::vector<std::string>& out) {
        const bool plain = IsPlainFamilyName(style.family);
        const bool styled = style.bold || style.italic;
        if (plain) {
            if (Face* f = Find(style.family, style.bold, style.italic, out)) return f;
            if (styled) {
                if (Face* f = Find(style.family, false, false, out)) {
                    Warn(out, fmt::format("Font family \"{}\" has no {} face; using its regular face",
                                          style.family, StyleWord(style.bold, style.italic)));
                    return f;
                }
            }
        }
        if (style.family != kFallbackFamily) {
            Warn(out, plain ? fmt::format("Font family \"{}\" not found in the font folders; using {}",
                                          style.family, kFallbackFamily)
                            : fmt::format("Font family name \"{}\" is not a plain file name; using {}",
                                          style.family, kFallbackFamily));
            if (Face* f = Find(kFallbackFamily, style.bold, style.italic, out)) return f;
            if (styled) {
                if (Face* f = Find(kFallbackFamily, false, false, out)) return f;
            }
        }
        std::string where;
        for (const auto& folder : folders) where += (where.empty() ? "" : ", ") + folder.string();
        Warn(out, fmt::format("No font file for \"{}\" or {} in [{}]; text is measured with an estimate",
                              style.family, kFallbackFamily, where));
        return nullptr;
    }

    SizeCache& SizeOf(Face& f, int size) {
        if (f.lastSize != nullptr && f.lastSize->size == size) return *f.lastSize;
        auto& slot = f.sizes[size];
        if (!slot) {
            slot = std::make_unique<SizeCache>();
            slot->size = size;
        }
        f.lastSize = slot.get();
        return *slot;
    }

    Glyph Load(Face& f, int size, char32_t cp) {
        Glyph g;
        g.index = FT_Get_Char_Index(f.face, cp);  // 0, the .notdef glyph, for a missing character
        if (SetSize(f, size) && FT_Load_Glyph(f.face, g.index, FT_LOAD_DEFAULT) == 0)
            g.advance = f.face->glyph->advance.x;
        return g;
    }

    const Glyph& GlyphOf(Face& f, SizeCache& sc, char32_t cp) {
        if (cp < 128) {
            if (!sc.asciiLoaded[cp]) {
                sc.ascii[cp] = Load(f, sc.size, cp);
                sc.asciiLoaded[cp] = true;
            }
            return sc.ascii[cp];
        }
        if (auto it = sc.glyphs.find(cp); it != sc.glyphs.end()) return it->second;
        return sc.glyphs.emplace(cp, Load(f, sc.size, cp)).first->second;
    }

    FT_Pos LoadKern(Face& f, int size, FT_UInt left, FT_UInt right) {
        FT_Vector delta{0, 0};
        if (!SetSize(f, size) || FT_Get_Kerning(f.face, left, right, FT_KERNING_DEFAULT, &delta) != 0)
            return 0;
        // A pair never moves glyphs by more than a few em; anything else is a broken table.
        return std::clamp<FT_Pos>(delta.x, -(1 << 24), 1 << 24);
    }

    FT_Pos KernOf(Face& f, SizeCache& sc, char32_t leftCp, FT_UInt left, char32_t rightCp, FT_UInt right) {
        if (leftCp < 128 && rightCp < 128) {
            if (sc.asciiKern.empty()) sc.asciiKern.assign(128 * 128, kUnknownKern);
            std::int32_t& k = sc.asciiKern[leftCp * 128 + rightCp];
            if (k == kUnknownKern) k = static_cast<std::int32_t>(LoadKern(f, sc.size, left, right));
            return k;
        }
        const std::uint64_t key = (static_cast<std::uint64_t>(left) << 32) | right;
        if (auto it = sc.kernPairs.find(key); it != sc.kernPairs.end()) return it->second;
        return sc.kernPairs.emplace(key, LoadKern(f, sc.size, left, right)).first->second;
    }

    const SizeMetrics& MetricsOf(Face& f, int size) {
        SizeCache& sc = SizeOf(f, size);
        if (!sc.hasMetrics && SetSize(f, size)) {
            const FT_Fixed scale = f.face->size->metrics.y_scale;
            sc.metrics.lineHeight = CeilPixels(FT_MulFix(f.face->height, scale));
            sc.metrics.ascent = CeilPixels(FT_MulFix(f.face->ascender, scale));
            sc.hasMetrics = true;
        }
        return sc.metrics;
    }
};

std::vector<std::filesystem::path> FreeTypeFonts::DefaultFolders() {
#ifdef STORY_DEFAULT_FONT_DIR
    return {STORY_DEFAULT_FONT_DIR};
#else
    return {};
#endif
}

FreeTypeFonts::FreeTypeFonts(std::vector<std::filesystem::path> folders)
    : warning(PrintWarning), impl_(std::make_unique<Impl>()) {
    impl_->folders = std::move(folders);
    if (FT_Init_FreeType(&impl_->library) != 0) impl_->library = nullptr;
}

FreeTypeFonts::~FreeTypeFonts() {
    for (auto& f : impl_->faces) FT_Done_Face(f->face);
    if (impl_->library != nullptr) FT_Done_FreeType(impl_->library);
}

void FreeTypeFonts::Emit(std::vector<std::string>& warnings) const {
    for (auto& line : warnings) {
        if (warning) warning(std::move(line));
    }
}

FreeTypeFonts::AsciiTable& FreeTypeFonts::ThreadTable(const FontStyle& style, int size) const {
    struct Tables {
        std::vector<std::unique_ptr<AsciiTable>> tables;
        AsciiTable* last = nullptr;
        std::uint64_t clock = 0;
    };
    thread_local Tables mine;
    const std::uint64_t gen = impl_->generation.load(std::memory_order_relaxed);
    ++mine.clock;
    if (mine.last && mine.last->Is(impl_->id, gen, style, size)) {
        mine.last->lastUse = mine.clock;
        return *mine.last;
    }
    AsciiTable* table = nullptr;
    for (auto& t : mine.tables) {
        if (t->Is(impl_->id, gen, style, size)) table = t.get();
    }
    if (!table) {
        if (mine.tables.size() < kThreadTables) {
            mine.tables.push_back(std::make_unique<AsciiTable>());
            table = mine.tables.back().get();
        } else {
            auto oldest = std::min_element(mine.tables.begin(), mine.tables.end(),
                                           [](const auto& a, const auto& b) { return a->lastUse < b->lastUse; });
            *oldest = std::make_unique<AsciiTable>();
            table = oldest->get();
        }
        table->fonts = this;
        table->owner = impl_->id;
        table->family = style.family;
        table->bold = style.bold;
        table->italic = style.italic;
        table->size = size;
        std::vector<std::string> warnings;
        {
            std::lock_guard lock(impl_->mutex);
            // Read under the lock with the face: a switch of kerning after this makes it stale.
            table->generation = impl_->generation.load(std::memory_order_relaxed);
            Impl::Face* face = impl_->Resolve(style, warnings);
            table->face = face;
            table->kerning = face != nullptr && impl_->kerning && face->kerning;
        }
        if (!warnings.empty()) Emit(warnings);
    }
    table->lastUse = mine.clock;
    mine.last = table;
    return *table;
}

std::int32_t FreeTypeFonts::AsciiTable::Fill(std::uint32_t row, unsigned char c) {
    std::lock_guard lock(fonts->impl_->mutex);
    Impl& impl = *fonts->impl_;
    auto& f = *static_cast<Impl::Face*>(face);
    Impl::SizeCache& sc = impl.SizeOf(f, size);
    const Impl::Glyph& g = impl.GlyphOf(f, sc, c);
    // A character without a glyph is drawn as the placeholder, which kerns with nothing.
    steps_[kStart + c] = static_cast<std::int32_t>(g.advance);
    next_[c] = kerning && g.index != 0 ? static_cast<std::uint32_t>(c) * 128 : kStart;
    std::int32_t step = steps_[kStart + c];
    if (row != kStart && g.index != 0) {
        const auto left = static_cast<unsigned char>(row / 128);
        const Impl::Glyph& l = impl.GlyphOf(f, sc, left);
        step += static_cast<std::int32_t>(impl.KernOf(f, sc, left, l.index, c, g.index));
    }
    steps_[row + c] = step;
    return step;
}

AsciiStepTable* FreeTypeFonts::AsciiSteps(const FontStyle& style) const {
    AsciiTable& table = ThreadTable(style, ClampSize(style.size));
    return table.face != nullptr ? &table : nullptr;  // an estimate is measured by Advance
}

double FreeTypeFonts::Advance(std::string_view utf8, const FontStyle& style) const {
    const bool ascii = std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 128; });
    if (ascii) {
        const int size = ClampSize(style.size);
        AsciiTable& table = ThreadTable(style, size);
        if (table.face == nullptr) return static_cast<double>(utf8.size()) * size * kEstimatedAdvance;
        FT_Pos x = 0;
        std::uint32_t row = AsciiStepTable::kStart;
        for (char ch : utf8) {
            const auto c = static_cast<unsigned char>(ch);
            x += table.Step(row, c);
            row = table.Next(c);
        }
        return static_cast<double>(x) / 64.0;
    }
    std::vector<std::string> warnings;
    double width = 0;
    {
        std::lock_guard lock(impl_->mutex);
        const int size = ClampSize(style.size);
        Impl::Face* face = impl_->Resolve(style, warnings);
        if (face == nullptr) {
            size_t count = 0;
            for (size_t i = 0; i < utf8.size(); ++count) NextCodePoint(utf8, i);
            width = static_cast<double>(count) * size * kEstimatedAdvance;
        } else {
            const bool kern = impl_->kerning && face->kerning;
            Impl::SizeCache& sc = impl_->SizeOf(*face, size);
            FT_Pos x = 0;
            FT_UInt previous = 0;
            char32_t previousCp = 0;
            for (size_t i = 0; i < utf8.size();) {
                const char32_t cp = NextCodePoint(utf8, i);
                const Impl::Glyph& g = impl_->GlyphOf(*face, sc, cp);
                if (kern && previous != 0 && g.index != 0)
                    x += impl_->KernOf(*face, sc, previousCp, previous, cp, g.index);
                x += g.advance;
                previous = g.index;
                previousCp = cp;
            }
            width = static_cast<double>(x) / 64.0;
        }
    }
    if (!warnings.empty()) Emit(warnings);
    return width;
}

// The box asks for a line's height on every frame a line is written: the thread's table keeps it.
const FreeTypeFonts::AsciiTable& FreeTypeFonts::MetricsTable(const FontStyle& style) const {
    AsciiTable& table = ThreadTable(style, ClampSize(style.size));
    if (!table.hasMetrics) {
        if (table.face == nullptr) {
            table.lineHeight = std::ceil(table.size * kEstimatedLineHeight);
            table.ascent = std::ceil(table.size * kEstimatedAscent);
        } else {
            std::lock_guard lock(impl_->mutex);
            const Impl::SizeMetrics& m = impl_->MetricsOf(*static_cast<Impl::Face*>(table.face), table.size);
            table.lineHeight = m.lineHeight;
            table.ascent = m.ascent;
        }
        table.hasMetrics = true;
    }
    return table;
}

double FreeTypeFonts::LineHeight(const FontStyle& style) const {
    return MetricsTable(style).lineHeight;
}

double FreeTypeFonts::Ascent(const FontStyle& style) const {
    return MetricsTable(style).ascent;
}

const std::string* FreeTypeFonts::FontFile(const FontStyle& style) const {
    std::vector<std::string> warnings;
    const std::string* path = nullptr;
    {
        std::lock_guard lock(impl_->mutex);
        if (Impl::Face* face = impl_->Resolve(style, warnings)) path = &face->path;
    }
    if (!warnings.empty()) Emit(warnings);
    return path;
}

bool FreeTypeFonts::Kerning() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->kerning;
}

void FreeTypeFonts::SetKerning(bool kerning) {
    std::lock_guard lock(impl_->mutex);
    impl_->kerning = kerning;
    impl_->generation.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace engine
