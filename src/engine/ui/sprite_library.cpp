/*
 * Maps sprite names to files and finds their pixel sizes without decoding an image. A folder scan
 * ends in Add, which stores a path with no size. NativeSize, Bytes and File go through Find;
 * NativeSize then opens the file, picks the PNG or SVG reader by extension and keeps the answer in
 * the entry. These lookups are const yet write to mutable members, so calls from several threads
 * would need a lock outside.
 */
#include "engine/ui/sprite_library.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <fstream>
#include <optional>
#include <system_error>

#include <fmt/format.h>

#include "engine/files.h"
#include "engine/log.h"

namespace engine {
namespace {

// Bounds the read of an SVG: a root tag that starts beyond this many bytes is not found.
constexpr std::size_t kSvgHeadBytes = 64 * 1024;

std::string Lower(std::string s) {
    // Taken as unsigned char because tolower is undefined for negative values, which a plain char
    // can hold for non-ASCII bytes.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool ReadPngSize(std::ifstream& in, Vec2& size) {
    // Enough for the signature (8 bytes), the first chunk's length and type (4 each), then width
    // and height (4 each).
    std::array<unsigned char, 24> head{};
    in.read(reinterpret_cast<char*>(head.data()), head.size());
    if (in.gcount() != static_cast<std::streamsize>(head.size())) return false;
    static constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!std::equal(kSignature.begin(), kSignature.end(), head.begin())) return false;
    if (std::string_view(reinterpret_cast<const char*>(head.data()) + 12, 4) != "IHDR") return false;
    // PNG stores numbers with the high byte first, whatever the machine: bytes 0, 0, 2, 128 give 2
    // * 256 + 128 = 640.
    auto be32 = [&](std::size_t at) {
        return (std::uint32_t{head[at]} << 24) | (std::uint32_t{head[at + 1]} << 16) |
               (std::uint32_t{head[at + 2]} << 8) | std::uint32_t{head[at + 3]};
    };
    const std::uint32_t w = be32(16), h = be32(20);
    if (w == 0 || h == 0) return false;
    size = {static_cast<float>(w), static_cast<float>(h)};
    return true;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ','; }

// Takes one number off the front of `s`, so repeated calls walk through a list. On failure the
// leading separators are gone but the rest is left in place.
std::optional<float> ParseNumber(std::string_view& s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    float value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc()) return std::nullopt;
    s.remove_prefix(static_cast<std::size_t>(end - s.data()));
    return value;
}

// An SVG length in pixels (CSS units at 96 per inch); relative units cannot be resolved here.
std::optional<float> ParseLength(std::string_view s) {
    auto number = ParseNumber(s);
    if (!number) return std::nullopt;
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    // ParseNumber has removed the digits, so what remains is the unit: "2.54cm" leaves "cm" and
    // comes to 96 pixels.
    const std::string unit = Lower(std::string(s));
    float factor = 0;
    if (unit.empty() || unit == "px") factor = 1;
    else if (unit == "pt") factor = 96.0f / 72.0f;
    else if (unit == "pc") factor = 16;
    else if (unit == "in") factor = 96;
    else if (unit == "cm") factor = 96.0f / 2.54f;
    else if (unit == "mm") factor = 96.0f / 25.4f;
    // A factor still at 0 means an unknown unit, such as "%" or "em". The length then counts as
    // absent, which lets ReadSvgSize fall back on the viewBox.
    if (factor == 0 || *number <= 0) return std::nullopt;
    return *number * factor;
}

// The attributes of the root <svg ...> element that give its size.
struct SvgSize {
    std::optional<float> width, height;
    std::optional<Vec2> viewBox;
};

SvgSize ReadSvgAttributes(std::string_view text) {
    SvgSize out;
    std::size_t at = 0;
    while ((at = text.find("<svg", at)) != std::string_view::npos) {
        const std::size_t after = at + 4;
        // The tag name must end here; a longer name that merely begins with "<svg" is passed over
        // and the search goes on behind it.
        if (after < text.size() && (IsSpace(text[after]) || text[after] == '>' || text[after] == '/')) break;
        at = after;
    }
    if (at == std::string_view::npos) return out;
    std::size_t i = at + 4;
    while (i < text.size() && text[i] != '>') {
        while (i < text.size() && IsSpace(text[i])) ++i;
        const std::size_t nameBegin = i;
        while (i < text.size() && text[i] != '=' && text[i] != '>' && !IsSpace(text[i]) && text[i] != '/') ++i;
        std::string_view name = text.substr(nameBegin, i - nameBegin);
        while (i < text.size() && IsSpace(text[i])) ++i;
        if (i >= text.size() || text[i] != '=') {
            // The name loop stops at a slash without consuming it, so it is stepped over here;
            // otherwise the scan would stay on it for ever.
            if (i < text.size() && text[i] == '/') ++i;
            if (name.empty() && i < text.size() && text[i] != '>') ++i;
            continue;
        }
        ++i;
        while (i < text.size() && IsSpace(text[i])) ++i;
        // A value without quotes ends the scan, and the attributes read before it are kept.
        if (i >= text.size() || (text[i] != '"' && text[i] != '\'')) break;
        const char quote = text[i++];
        // Searching for the same kind of quote lets a value contain the other kind, or a ">" that
        // would otherwise end the tag.
        const std::size_t valueEnd = text.find(quote, i);
        if (valueEnd == std::string_view::npos) break;
        std::string_view value = text.substr(i, valueEnd - i);
        i = valueEnd + 1;
        if (name == "width") out.width = ParseLength(value);
        else if (name == "height") out.height = ParseLength(value);
        else if (name == "viewBox") {
            // The order of these reads matters, as each one shortens `value`: "0 0 200 100" yields
            // a box of 200 by 100. The origin is required but not used.
            auto minX = ParseNumber(value), minY = ParseNumber(value);
            auto w = ParseNumber(value), h = ParseNumber(value);
            if (minX && minY && w && h && *w > 0 && *h > 0) out.viewBox = Vec2{*w, *h};
        }
    }
    return out;
}

bool ReadSvgSize(std::ifstream& in, Vec2& size) {
    std::string head(kSvgHeadBytes, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    const SvgSize svg = ReadSvgAttributes(head);
    if (svg.width && svg.height) {
        size = {*svg.width, *svg.height};
        return true;
    }
    if (!svg.viewBox) return false;
    const Vec2 box = *svg.viewBox;
    // The missing side follows the box's proportions: width 50 with a box of 200 by 100 gives
    // height 50 * 100 / 200 = 25. ReadSvgAttributes admits only positive box sides, so neither
    // division is by zero.
    if (svg.width) size = {*svg.width, *svg.width * box.y / box.x};
    else if (svg.height) size = {*svg.height * box.x / box.y, *svg.height};
    else size = box;
    return true;
}

bool IsSpriteFile(const std::filesystem::path& file) {
    const std::string ext = Lower(file.extension().string());
    return ext == ".png" || ext == ".svg";
}

}  // namespace

bool ReadImageSize(const std::filesystem::path& file, Vec2& size) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    const std::string ext = Lower(file.extension().string());
    if (ext == ".png") return ReadPngSize(in, size);
    if (ext == ".svg") return ReadSvgSize(in, size);
    return false;
}

SpriteLibrary::SpriteLibrary(const std::vector<std::filesystem::path>& folders) {
    for (const auto& folder : folders) AddFolder(folder);
}

void SpriteLibrary::AddFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        log::Warning(fmt::format("sprite folder {} does not exist; no sprites were read from it", folder.string()));
        return;
    }
    // Sorted, so which of two files with one name wins does not depend on the file system.
    std::vector<std::filesystem::path> files;
    // The error_code forms keep a folder that cannot be read from throwing; the walk stops at such
    // an error and the files found so far are still registered.
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec) && IsSpriteFile(it->path())) files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    // Subfolders are not part of the name: "rooms/hall.png" becomes "hall", so equal file names in
    // different subfolders collide.
    for (const auto& file : files) Add(file.stem().string(), file);
}

bool SpriteLibrary::Add(const std::string& name, const std::filesystem::path& file) {
    if (auto it = sprites_.find(name); it != sprites_.end()) {
        log::Warning(fmt::format("sprite \"{}\" is both {} and {}; the first is used", name, it->second.file.string(),
                                 file.string()));
        return false;
    }
    // Sizes are read when first asked for: a start opens only the art it draws.
    sprites_.emplace(name, Entry{file, std::nullopt});
    return true;
}

const SpriteLibrary::Entry* SpriteLibrary::Find(std::string_view name) const {
    auto it = sprites_.find(name);
    // Map entries stay where they are when others are added, so this pointer outlives later calls
    // to Add.
    if (it != sprites_.end()) return &it->second;
    if (reported_.find(name) == reported_.end()) {
        reported_.emplace(name);
        log::Warning(fmt::format("unknown sprite \"{}\": no .png or .svg of that name in the sprite folders", name));
    }
    return nullptr;
}

Vec2 SpriteLibrary::NativeSize(std::string_view name) const {
    const Entry* e = Find(name);
    if (!e) return {};
    // An empty size means not yet tried, while {0, 0} records a failed try; a bad file is
    // therefore opened for its size and warned about once.
    if (!e->size) {
        e->opened = true;
        // A file without a readable size stays registered, so front ends can still draw it.
        Vec2 size;
        if (!ReadImageSize(e->file, size)) {
            log::Warning(fmt::format("sprite {} has no readable size (a PNG header, or SVG width/height or viewBox)",
                                     e->file.string()));
            size = {};
        }
        e->size = size;
    }
    return *e->size;
}

std::optional<std::string> SpriteLibrary::Bytes(std::string_view name) const {
    const Entry* e = Find(name);
    if (!e) return std::nullopt;
    // Marked before the read, so a file that fails to read is listed by Opened too. The bytes are
    // not kept: another call reads the file again.
    e->opened = true;
    return ReadText(e->file);
}

std::vector<std::string> SpriteLibrary::Opened() const {
    std::vector<std::string> out;
    for (const auto& [name, entry] : sprites_)
        if (entry.opened) out.push_back(name);
    return out;
}

const std::filesystem::path* SpriteLibrary::File(std::string_view name) const {
    const Entry* e = Find(name);
    return e ? &e->file : nullptr;
}

std::vector<std::string> SpriteLibrary::Names() const {
    std::vector<std::string> out;
    for (const auto& [name, entry] : sprites_) out.push_back(name);
    return out;
}

}  // namespace engine
