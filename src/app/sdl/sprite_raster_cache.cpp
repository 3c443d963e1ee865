/*
 * Stores one raster per file: a 32-byte header, then tightly packed RGBA pixels. Write packs the
 * surface, hashes the pixels, replaces the file and then prunes the sprite's older ones; Read
 * finds the same file through FileFor, checks header, length and pixel hash in that order, and
 * hands out a new surface. The file's modification time is the shared record of use: Read
 * refreshes it and DropOldFiles sorts by it. SafeName, FileFor and SpriteOf must agree on the name
 * format, since pruning recognises a sprite's files by name alone.
 */
#include "app/sdl/sprite_raster_cache.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include <fmt/format.h>

#include "engine/files.h"
#include "engine/log.h"

namespace app::sdl {
namespace fs = std::filesystem;

namespace {

// "SPRRGBA" and a format number: a file of another layout is a miss, not garbage on screen.
constexpr char kMagic[8] = {'S', 'P', 'R', 'R', 'G', 'B', 'A', '1'};
constexpr const char* kExtension = ".raster";

// What precedes the pixels. Native byte order: the cache never leaves the machine that wrote it.
struct Header {
    char magic[8];
    std::uint32_t width;
    std::uint32_t height;
    std::uint64_t content;  // the hash of the sprite file the raster was made from
    std::uint64_t pixels;   // the hash of the pixels that follow
};
// The struct is copied to and from disk as raw bytes, so it must have no padding: 8 + 4 + 4 + 8 +
// 8 = 32.
static_assert(sizeof(Header) == 32);

constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;

// The rotation brings the high bits, which a multiplication stirs most, down to where the next
// multiplication spreads them again.
std::uint64_t Mix(std::uint64_t h, std::uint64_t word) {
    h ^= word * 0xC2B2AE3D27D4EB4Full;
    h = (h << 31) | (h >> 33);
    return h * kMultiplier;
}

// The sprite's name as a file-name part: letters, digits, '_' and '.', every other byte '_'.
std::string SafeName(std::string_view sprite) {
    // The cut keeps file names short. Different sprites can end up with one name, "a/b" and "a_b"
    // both as "a_b"; the content hash beside it still tells their rasters apart.
    std::string out(sprite.substr(0, 80));
    for (char& c : out) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (!(std::isalnum(u) || c == '_' || c == '.')) c = '_';
    }
    return out.empty() ? "_" : out;
}

// The sprite part of a cache file's name ("<sprite>-<content>-<w>x<h>.raster"), or empty.
std::string_view SpriteOf(std::string_view fileName) {
    if (fileName.size() <= std::strlen(kExtension) || !fileName.ends_with(kExtension)) return {};
    fileName.remove_suffix(std::strlen(kExtension));
    // Parsed from the right: "coin-<hash>-64x32" loses its size at the last hyphen and its hash at
    // the one before, leaving "coin". SafeName turns hyphens into '_', so the sprite part holds
    // none.
    const std::size_t size = fileName.rfind('-');
    if (size == std::string_view::npos || size == 0) return {};
    const std::size_t content = fileName.rfind('-', size - 1);
    if (content == std::string_view::npos) return {};
    return fileName.substr(0, content);
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

// Any change to these steps makes existing cache files misses, because both their names and their
// pixel checks come from this hash.
std::uint64_t RasterHash(std::string_view bytes) {
    // The length goes in first because the tail is padded with zeros: "a" and "a" plus a zero byte
    // would otherwise hash alike.
    std::uint64_t h = kMultiplier ^ bytes.size();
    std::size_t at = 0;
    // 20 bytes give two whole words, at 0 and 8, and a 4-byte tail at 16. The memcpy reads each
    // word whatever its alignment.
    for (; at + 8 <= bytes.size(); at += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes.data() + at, 8);
        h = Mix(h, word);
    }
    std::uint64_t tail = 0;
    std::memcpy(&tail, bytes.data() + at, bytes.size() - at);
    h = Mix(h, tail);
    return h ^ (h >> 29);
}

SpriteRasterCache::SpriteRasterCache(fs::path folder) : folder_(std::move(folder)) {}

fs::path SpriteRasterCache::FileFor(std::string_view sprite, std::uint64_t content, int width, int height) const {
    // Sprite "ui/coin" with content 0x2a at 64 x 32 becomes
    // "ui_coin-000000000000002a-64x32.raster".
    return folder_ / fmt::format("{}-{:016x}-{}x{}{}", SafeName(sprite), content, width, height, kExtension);
}

SDL_Surface* SpriteRasterCache::Read(std::string_view sprite, std::uint64_t content, int width, int height) const {
    if (!Enabled() || width <= 0 || height <= 0) return nullptr;
    const fs::path file = FileFor(sprite, content, width, height);
    std::unique_ptr<std::FILE, FileCloser> in(std::fopen(file.c_str(), "rb"));
    if (!in) return nullptr;  // not rasterised at this size yet

    const std::size_t pixelBytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    auto damaged = [&](std::string_view why) -> SDL_Surface* {
        engine::log::Warning(fmt::format("Sprite cache file {} is {}; the sprite is rasterised again", file.string(), why));
        return nullptr;
    };
    Header header{};
    if (std::fread(&header, sizeof header, 1, in.get()) != 1) return damaged("too short");
    if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0 || header.width != static_cast<std::uint32_t>(width) ||
        header.height != static_cast<std::uint32_t>(height) || header.content != content)
        return damaged("not a raster of this sprite at this size");

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    // RGBA32 rows are whole 4-byte pixels, so the surface's rows follow each other without a gap.
    auto* pixels = static_cast<char*>(surface->pixels);
    // The checks run in order: the pitch must be known to have no gap before one fread fills the
    // rows, and only after a full read does fgetc show whether extra bytes follow.
    const bool complete = surface->pitch == width * 4 && std::fread(pixels, 1, pixelBytes, in.get()) == pixelBytes &&
                          std::fgetc(in.get()) == EOF;
    if (!complete || RasterHash({pixels, pixelBytes}) != header.pixels) {
        SDL_FreeSurface(surface);
        return damaged(complete ? "damaged" : "truncated or too long");
    }
    // Reading counts as use, so cleaning keeps the sizes still drawn.
    std::error_code ignored;
    // A failure here only makes the file look older to DropOldFiles; the raster itself is still
    // good.
    fs::last_write_time(file, fs::file_time_type::clock::now(), ignored);
    return surface;
}

bool SpriteRasterCache::Write(std::string_view sprite, std::uint64_t content, SDL_Surface* surface) const {
    if (!Enabled() || !surface) return false;
    // A converted copy belongs to this method and is freed below; the caller's own surface is left
    // to the caller.
    SDL_Surface* rgba = surface->format->format == SDL_PIXELFORMAT_RGBA32
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return false;
    const int width = rgba->w, height = rgba->h;
    std::string bytes(sizeof(Header) + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, '\0');
    char* pixels = bytes.data() + sizeof(Header);
    SDL_LockSurface(rgba);
    // Rows are copied one by one because a surface's pitch may exceed width * 4, while the file
    // holds no gaps.
    for (int y = 0; y < height; ++y)
        std::memcpy(pixels + static_cast<std::size_t>(y) * width * 4,
                    static_cast<const char*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(width) * 4);
    SDL_UnlockSurface(rgba);
    if (rgba != surface) SDL_FreeSurface(rgba);

    Header header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.width = static_cast<std::uint32_t>(width);
    header.height = static_cast<std::uint32_t>(height);
    header.content = content;
    header.pixels = RasterHash({pixels, bytes.size() - sizeof(Header)});
    std::memcpy(bytes.data(), &header, sizeof header);

    if (!engine::CreateFolder(folder_)) return false;
    const fs::path file = FileFor(sprite, content, width, height);
    if (!engine::WriteAtomic(file, bytes)) return false;
    // Pruning waits until the new file is in place, so a failed write costs no older raster.
    DropOldFiles(sprite, file);
    return true;
}

void SpriteRasterCache::DropOldFiles(std::string_view sprite, const fs::path& kept) const {
    const std::string name = SafeName(sprite);
    std::vector<std::pair<fs::file_time_type, fs::path>> files;
    std::error_code ec;
    for (auto it = fs::directory_iterator(folder_, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string fileName = it->path().filename().string();
        if (SpriteOf(fileName) != name || it->path() == kept) continue;
        std::error_code timeError;
        const auto time = it->last_write_time(timeError);
        // A file whose time cannot be read is neither counted nor removed.
        if (!timeError) files.emplace_back(time, it->path());
    }
    // The kept file is not in the list, so up to three others may stay beside it. With five
    // others, the loop below removes indexes 0 and 1, leaving three plus the kept one: four.
    if (files.size() < kFilesPerSprite) return;
    std::sort(files.begin(), files.end());
    // The newly written file is one of the kept ones.
    for (std::size_t i = 0; i + kFilesPerSprite <= files.size(); ++i) fs::remove(files[i].second, ec);
}

}  // namespace app::sdl
