#include "app/sdl/sprite_textures.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include <fmt/format.h>

#include "engine/log.h"
#include "engine/ui/sprite_library.h"

namespace app::sdl {
namespace {

bool IsSvg(const std::string& file) {
    std::string extension = file.size() >= 4 ? file.substr(file.size() - 4) : "";
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".svg";
}

// Whether no pixel lets what is under it show. Only 32-bit surfaces are looked at; any other is
// taken as see-through, which only costs drawing what is under it.
bool IsOpaque(SDL_Surface* surface) {
    const SDL_PixelFormat* format = surface->format;
    if (format->Amask == 0) return true;
    if (format->BytesPerPixel != 4) return false;
    const Uint32 mask = format->Amask;
    SDL_LockSurface(surface);
    bool opaque = true;
    for (int y = 0; y < surface->h && opaque; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x)
            if ((row[x] & mask) != mask) {
                opaque = false;
                break;
            }
    }
    SDL_UnlockSurface(surface);
    return opaque;
}

int Side(float native, float scale) { return std::max(1, static_cast<int>(std::lround(native * scale))); }

}  // namespace

SpriteTextures::SpriteTextures(SDL_Renderer* renderer, const engine::SpriteLibrary* library,
                               std::filesystem::path cacheFolder)
    : renderer_(renderer), library_(library), cache_(std::move(cacheFolder)) {}

SpriteTextures::~SpriteTextures() {
    for (auto& [name, entry] : entries_) {
        Drop(entry.base);
        for (auto& [bucket, sized] : entry.sized) Drop(sized);
    }
}

void SpriteTextures::SetScale(float screenPixelsPerUnit) {
    if (screenPixelsPerUnit > 0) scale_ = screenPixelsPerUnit;
}

std::size_t SpriteTextures::TextureCount() const {
    std::size_t count = 0;
    for (const auto& [name, entry] : entries_) count += (entry.base.texture ? 1 : 0) + entry.sized.size();
    return count;
}

void SpriteTextures::Drop(Raster& raster) {
    if (raster.texture) SDL_DestroyTexture(raster.texture);
    raster = {};
}

SpriteTextures::Raster SpriteTextures::Upload(SDL_Surface* surface) {
    if (!surface) return {};
    Raster raster{nullptr, surface->w, surface->h, IsOpaque(surface), 0};
    raster.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (!raster.texture) return {};
    SDL_SetTextureBlendMode(raster.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(raster.texture, SDL_ScaleModeLinear);
    return raster;
}

SpriteTextures::Entry& SpriteTextures::Load(std::string_view sprite) {
    auto found = entries_.find(sprite);
    if (found != entries_.end()) return found->second;
    Entry& entry = entries_[std::string(sprite)];
    // An unknown name is logged by the library itself.
    const std::filesystem::path* file = library_ ? library_->File(sprite) : nullptr;
    std::optional<std::string> bytes = file ? library_->Bytes(sprite) : std::nullopt;
    if (!bytes) {
        entry.unreadable = true;
        return entry;
    }
    entry.svg = IsSvg(file->string());
    if (!entry.svg) {
        SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
        entry.base = Upload(rw ? IMG_Load_RW(rw, 1) : nullptr);
    } else {
        const engine::Vec2 native = library_->NativeSize(sprite);
        entry.nativeWidth = native.x;
        entry.nativeHeight = native.y;
        entry.content = RasterHash(*bytes);
        entry.source = std::move(*bytes);
        // An SVG that says no size of its own is drawn as the rasteriser sizes it, at any scale.
        if (native.x <= 0 || native.y <= 0) {
            SDL_RWops* rw = SDL_RWFromConstMem(entry.source.data(), static_cast<int>(entry.source.size()));
            entry.base = Upload(rw ? IMG_LoadSVG_RW(rw) : nullptr);
            if (rw) SDL_RWclose(rw);
        }
    }
    if (!entry.base.texture && !(entry.svg && entry.nativeWidth > 0 && entry.nativeHeight > 0)) {
        entry.unreadable = true;
        engine::log::Warning(fmt::format("Sprite \"{}\" cannot be drawn: {} does not load ({})", sprite,
                                         file->string(), IMG_GetError()));
    }
    return entry;
}

SpriteTextures::Raster SpriteTextures::Rasterise(std::string_view sprite, const Entry& entry, int width, int height) {
    if (SDL_Surface* cached = cache_.Read(sprite, entry.content, width, height)) return Upload(cached);
    SDL_RWops* rw = SDL_RWFromConstMem(entry.source.data(), static_cast<int>(entry.source.size()));
    SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, width, height) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!surface) return {};
    // Only a raster of exactly the asked size can be found again under that size.
    if (surface->w == width && surface->h == height) cache_.Write(sprite, entry.content, surface);
    return Upload(surface);
}

const SpriteTextures::Raster* SpriteTextures::Base(std::string_view sprite, Entry& entry) {
    if (entry.base.texture) return &entry.base;
    entry.base = Rasterise(sprite, entry, entry.baseWidth, entry.baseHeight);
    if (entry.base.texture) return &entry.base;
    entry.unreadable = true;
    engine::log::Warning(fmt::format("Sprite \"{}\" cannot be drawn: it does not rasterise ({})", sprite, IMG_GetError()));
    return nullptr;
}

const SpriteTextures::Raster* SpriteTextures::Find(std::string_view sprite, float width, float height) {
    Entry& entry = Load(sprite);
    if (entry.unreadable) return nullptr;
    if (!entry.svg || entry.nativeWidth <= 0 || entry.nativeHeight <= 0) return &entry.base;

    if (entry.scale != scale_) {
        // A new screen scale: every raster of the old one would be drawn too soft or too large.
        Drop(entry.base);
        for (auto& [bucket, sized] : entry.sized) Drop(sized);
        entry.sized.clear();
        const float fit = std::min(scale_, static_cast<float>(kMaxSide) / std::max(entry.nativeWidth, entry.nativeHeight));
        entry.scale = scale_;
        entry.baseWidth = Side(entry.nativeWidth, fit);
        entry.baseHeight = Side(entry.nativeHeight, fit);
    }
    // Half a pixel over is the rounding of the layout, not a larger drawing.
    if (width <= static_cast<float>(entry.baseWidth) + 0.5f && height <= static_cast<float>(entry.baseHeight) + 0.5f)
        return Base(sprite, entry);
    return Sized(sprite, entry, width, height);
}

SDL_Texture* SpriteTextures::Get(std::string_view sprite, float width, float height) {
    const Raster* raster = Find(sprite, width, height);
    return raster ? raster->texture : nullptr;
}

bool SpriteTextures::Opaque(std::string_view sprite, float width, float height) {
    const Raster* raster = Find(sprite, width, height);
    return raster && raster->texture && raster->opaque;
}

const SpriteTextures::Raster* SpriteTextures::Sized(std::string_view sprite, Entry& entry, float width, float height) {
    const float baseWidth = static_cast<float>(entry.baseWidth), baseHeight = static_cast<float>(entry.baseHeight);
    const float scale = std::min(std::max(width / baseWidth, height / baseHeight),
                                 static_cast<float>(kMaxSide) / std::max(baseWidth, baseHeight));
    // Eighth steps of the screen size: a sprite that grows in a tween is rasterised a few times,
    // not once per frame, and is never drawn more than an eighth of its size too soft.
    const int bucket = std::max(static_cast<int>(std::ceil(scale * 8)), 8);
    // Drawn only a little larger: the screen-sized raster is made only when it is drawn itself.
    if (bucket == 8) return Base(sprite, entry);
    auto found = entry.sized.find(bucket);
    if (found != entry.sized.end()) {
        found->second.lastUse = ++uses_;
        return &found->second;
    }
    const float grow = static_cast<float>(bucket) / 8;
    Raster raster = Rasterise(sprite, entry, Side(baseWidth, grow), Side(baseHeight, grow));
    if (!raster.texture) return Base(sprite, entry);  // the screen-sized raster still draws, only softer

    if (entry.sized.size() >= kSizedPerSprite) {
        auto oldest = std::min_element(entry.sized.begin(), entry.sized.end(),
                                       [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
        Drop(oldest->second);
        entry.sized.erase(oldest);
    }
    raster.lastUse = ++uses_;
    return &(entry.sized[bucket] = raster);
}

}  // namespace app::sdl
