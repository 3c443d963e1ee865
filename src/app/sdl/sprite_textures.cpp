#include "app/sdl/sprite_textures.h"

#include <SDL_image.h>

#include <algorithm>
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

}  // namespace

SpriteTextures::SpriteTextures(SDL_Renderer* renderer, const engine::SpriteLibrary* library)
    : renderer_(renderer), library_(library) {}

SpriteTextures::~SpriteTextures() {
    for (auto& [name, entry] : entries_) {
        if (entry.native) SDL_DestroyTexture(entry.native);
        for (auto& [bucket, sized] : entry.sized) SDL_DestroyTexture(sized.texture);
    }
}

std::size_t SpriteTextures::TextureCount() const {
    std::size_t count = 0;
    for (const auto& [name, entry] : entries_) count += (entry.native ? 1 : 0) + entry.sized.size();
    return count;
}

SDL_Texture* SpriteTextures::Upload(SDL_Surface* surface) {
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

SpriteTextures::Entry& SpriteTextures::Load(std::string_view sprite) {
    auto found = entries_.find(sprite);
    if (found != entries_.end()) return found->second;
    Entry& entry = entries_[std::string(sprite)];
    // An unknown name is logged by the library itself.
    const std::filesystem::path* file = library_ ? library_->File(sprite) : nullptr;
    if (!file) return entry;
    const std::string path = file->string();
    entry.svg = IsSvg(path);
    entry.native = Upload(IMG_Load(path.c_str()));
    if (!entry.native) {
        engine::log::Warning(fmt::format("Sprite \"{}\" cannot be drawn: {} does not load ({})", sprite, path,
                                         IMG_GetError()));
        return entry;
    }
    SDL_QueryTexture(entry.native, nullptr, nullptr, &entry.width, &entry.height);
    return entry;
}

SDL_Texture* SpriteTextures::Get(std::string_view sprite, float width, float height) {
    Entry& entry = Load(sprite);
    if (!entry.native) return nullptr;
    if (!entry.svg || entry.width <= 0 || entry.height <= 0) return entry.native;
    const float scale = std::max(width / static_cast<float>(entry.width), height / static_cast<float>(entry.height));
    if (!(scale > 1)) return entry.native;
    return SizedTexture(sprite, entry, width, height);
}

SDL_Texture* SpriteTextures::SizedTexture(std::string_view sprite, Entry& entry, float width, float height) {
    const float largest = static_cast<float>(std::max(entry.width, entry.height));
    const float scale = std::min(std::max(width / static_cast<float>(entry.width), height / static_cast<float>(entry.height)),
                                 static_cast<float>(kMaxSide) / largest);
    // Quarter steps of the native size: a sprite that grows in a tween is rasterised a few
    // times, not once per frame, and is never drawn more than a quarter of its size too soft.
    const int bucket = std::max(static_cast<int>(std::ceil(scale * 4)), 4);
    if (bucket == 4) return entry.native;
    auto found = entry.sized.find(bucket);
    if (found != entry.sized.end()) {
        found->second.lastUse = ++uses_;
        return found->second.texture;
    }
    const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(entry.width) * static_cast<float>(bucket) / 4)));
    const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(entry.height) * static_cast<float>(bucket) / 4)));
    const std::filesystem::path* file = library_->File(sprite);
    SDL_RWops* rw = file ? SDL_RWFromFile(file->string().c_str(), "rb") : nullptr;
    SDL_Texture* texture = rw ? Upload(IMG_LoadSizedSVG_RW(rw, w, h)) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!texture) return entry.native;  // the native raster still draws, only softer

    if (entry.sized.size() >= kSizedPerSprite) {
        auto oldest = std::min_element(entry.sized.begin(), entry.sized.end(),
                                       [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
        SDL_DestroyTexture(oldest->second.texture);
        entry.sized.erase(oldest);
    }
    entry.sized[bucket] = Sized{texture, ++uses_};
    return texture;
}

}  // namespace app::sdl
