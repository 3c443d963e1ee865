// Owns the textures of sprites for one SDL renderer. A sprite's file is read when it is first
// drawn; an SVG is rasterised at its own size times the screen's scale (and again, per size bucket,
// when drawn larger), through the disk cache when there is one. A sprite that cannot load draws nothing.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "app/sdl/sprite_raster_cache.h"

namespace engine {
class SpriteLibrary;
}

namespace app::sdl {

class SpriteTextures {
public:
    /// Larger rasters are never made: an SVG drawn bigger than this is stretched instead.
    static constexpr int kMaxSide = 4096;
    /// Sharper rasters kept per sprite above its screen size; the least recently used beyond
    /// these is dropped.
    static constexpr std::size_t kSizedPerSprite = 2;

    /// `library` may be null (nothing then has a sprite); both must outlive this object. Rasters
    /// are kept in `cacheFolder` between runs; empty: no disk cache.
    SpriteTextures(SDL_Renderer* renderer, const engine::SpriteLibrary* library,
                   std::filesystem::path cacheFolder = {});
    ~SpriteTextures();
    SpriteTextures(const SpriteTextures&) = delete;
    SpriteTextures& operator=(const SpriteTextures&) = delete;

    /// Screen pixels per canvas unit of the frame about to be drawn (1 until set). A change makes
    /// each SVG rasterised again, at the new size, when it is next drawn.
    void SetScale(float screenPixelsPerUnit);

    /// The texture to draw `sprite` with at `width` x `height` screen pixels, or null when the
    /// sprite is unknown or its file cannot be read. Owned here; valid until the next call.
    SDL_Texture* Get(std::string_view sprite, float width, float height);
    /// Whether the texture Get gives for the same arguments has no transparent pixel, so that
    /// nothing drawn under it shows.
    bool Opaque(std::string_view sprite, float width, float height);

    /// Textures alive now (screen-sized and larger), for tests of the bucket rule.
    std::size_t TextureCount() const;

private:
    struct Raster {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        bool opaque = false;
        unsigned long long lastUse = 0;
    };
    struct Entry {
        bool svg = false;
        bool unreadable = false;  // the file could not be read or decoded: reported once
        std::string source;       // an SVG's text, kept to rasterise it at new sizes
        std::uint64_t content = 0;
        float nativeWidth = 0;
        float nativeHeight = 0;
        float scale = 0;          // the screen scale `base` is for
        int baseWidth = 0;        // an SVG's own size times `scale`, in pixels
        int baseHeight = 0;
        Raster base;              // a PNG as decoded; an SVG at baseWidth x baseHeight, once drawn so
        std::map<int, Raster> sized;  // by size bucket, in eighths of `base`
    };

    Entry& Load(std::string_view sprite);
    const Raster* Find(std::string_view sprite, float width, float height);
    const Raster* Base(std::string_view sprite, Entry& entry);
    const Raster* Sized(std::string_view sprite, Entry& entry, float width, float height);
    Raster Rasterise(std::string_view sprite, const Entry& entry, int width, int height);
    Raster Upload(SDL_Surface* surface);
    void Drop(Raster& raster);

    SDL_Renderer* renderer_;
    const engine::SpriteLibrary* library_;
    SpriteRasterCache cache_;
    float scale_ = 1;
    std::map<std::string, Entry, std::less<>> entries_;
    unsigned long long uses_ = 0;
};

}  // namespace app::sdl
