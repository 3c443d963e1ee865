// Keeps rasterised SVG sprites on disk between starts, one file per sprite file's content and pixel
// size, so a second start draws its art without rasterising it. It never trusts a file it cannot
// verify: a damaged, truncated or foreign file is a miss, and the caller rasterises again.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace app::sdl {

/// A 64-bit hash of `bytes`: the content part of a cache key, and the check of a cached raster.
std::uint64_t RasterHash(std::string_view bytes);

class SpriteRasterCache {
public:
    /// Files kept per sprite (old sizes and old versions of its file); the least recently used
    /// beyond these are removed when a new one is written.
    static constexpr std::size_t kFilesPerSprite = 4;

    /// `folder` is created on the first write; an empty folder turns the cache off.
    explicit SpriteRasterCache(std::filesystem::path folder = {});

    bool Enabled() const { return !folder_.empty(); }
    const std::filesystem::path& Folder() const { return folder_; }

    /// The raster of `sprite` whose file hashes to `content`, at `width` x `height` pixels, as a
    /// new RGBA32 surface the caller frees; null when there is none or it does not verify (a
    /// damaged file is reported once and replaced by the next Write).
    SDL_Surface* Read(std::string_view sprite, std::uint64_t content, int width, int height) const;
    /// Stores a raster, replacing the file atomically, and drops the sprite's oldest files beyond
    /// kFilesPerSprite. False (with a log line) when it cannot be written: the game draws on.
    bool Write(std::string_view sprite, std::uint64_t content, SDL_Surface* surface) const;

    /// The file a raster is kept in.
    std::filesystem::path FileFor(std::string_view sprite, std::uint64_t content, int width, int height) const;

private:
    void DropOldFiles(std::string_view sprite, const std::filesystem::path& kept) const;

    std::filesystem::path folder_;
};

}  // namespace app::sdl
