// Owns the textures of sprites for one SDL renderer: each sprite file decoded once, and SVG
// sprites drawn larger than their own size rasterised again at a size bucket so they stay sharp.
// A sprite that cannot be loaded is reported once and then drawn as nothing.
#pragma once

#include <SDL.h>

#include <map>
#include <string>
#include <string_view>

namespace engine {
class SpriteLibrary;
}

namespace app::sdl {

class SpriteTextures {
public:
    /// Larger rasters are never made: an SVG drawn bigger than this is stretched instead.
    static constexpr int kMaxSide = 4096;
    /// Sharper rasters kept per sprite; the least recently used beyond these is dropped.
    static constexpr std::size_t kSizedPerSprite = 2;

    /// `library` may be null (nothing then has a sprite); both must outlive this object.
    SpriteTextures(SDL_Renderer* renderer, const engine::SpriteLibrary* library);
    ~SpriteTextures();
    SpriteTextures(const SpriteTextures&) = delete;
    SpriteTextures& operator=(const SpriteTextures&) = delete;

    /// The texture to draw `sprite` with at `width` x `height` screen pixels, or null when the
    /// sprite is unknown or its file cannot be read. Owned here; valid until the next call.
    SDL_Texture* Get(std::string_view sprite, float width, float height);

    /// Textures alive now (native and sized), for tests of the bucket rule.
    std::size_t TextureCount() const;

private:
    struct Sized {
        SDL_Texture* texture = nullptr;
        unsigned long long lastUse = 0;
    };
    struct Entry {
        SDL_Texture* native = nullptr;  // null: the file could not be loaded
        bool svg = false;
        int width = 0;
        int height = 0;
        std::map<int, Sized> sized;  // by size bucket, in quarters of the native size
    };

    Entry& Load(std::string_view sprite);
    SDL_Texture* SizedTexture(std::string_view sprite, Entry& entry, float width, float height);
    SDL_Texture* Upload(SDL_Surface* surface);

    SDL_Renderer* renderer_;
    const engine::SpriteLibrary* library_;
    std::map<std::string, Entry, std::less<>> entries_;
    unsigned long long uses_ = 0;
};

}  // namespace app::sdl
