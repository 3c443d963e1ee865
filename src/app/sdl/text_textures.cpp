/*
 * Turns text into textures and keeps them for reuse, keyed by font file, pixel size and text. Get
 * looks a key up in index_, which points into lru_, a list ordered from latest to oldest use; a
 * miss renders through Font, then evicts from the back. Fonts are held apart from runs, so closing
 * them leaves finished textures usable.
 */
#include "app/sdl/text_textures.h"

#include <functional>

#include <fmt/format.h>

#include "engine/log.h"

namespace app::sdl {

std::size_t TextTextures::KeyHash::operator()(const Key& key) const {
    std::size_t h = std::hash<std::string>()(std::get<0>(key));
    h = h * 31 + std::hash<int>()(std::get<1>(key));
    return h * 31 + std::hash<std::string>()(std::get<2>(key));
}

// At least one run must fit: Get reads the front of the list after evicting, and a capacity of 0
// would have emptied it.
TextTextures::TextTextures(SDL_Renderer* renderer, std::size_t capacity)
    : renderer_(renderer), capacity_(capacity > 0 ? capacity : 1) {}

TextTextures::~TextTextures() {
    for (Cached& cached : lru_)
        if (cached.run.texture) SDL_DestroyTexture(cached.run.texture);
    CloseFonts();
}

void TextTextures::CloseFonts() {
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    fonts_.clear();
}

TTF_Font* TextTextures::Font(const std::string& fontFile, int pixelSize) {
    auto key = std::make_pair(fontFile, pixelSize);
    auto found = fonts_.find(key);
    if (found != fonts_.end()) return found->second;
    // A window dragged through many sizes opens many; rendered runs do not need their font.
    if (fonts_.size() >= kMaxFonts) CloseFonts();
    TTF_Font* font = TTF_OpenFont(fontFile.c_str(), pixelSize);
    if (!font) {
        engine::log::Warning(fmt::format("Font {} does not open at {} px: {}", fontFile, pixelSize, TTF_GetError()));
    } else {
        // The layout measured without kerning, at these advances: draw the same.
        TTF_SetFontKerning(font, 0);
    }
    // A null font is stored as well, so a file that does not open is neither retried nor logged
    // again until CloseFonts clears the map.
    fonts_.emplace(key, font);
    return font;
}

const TextTextures::Run* TextTextures::Get(const std::string& fontFile, int pixelSize, std::string_view text) {
    Key key{fontFile, pixelSize, std::string(text)};
    auto found = index_.find(key);
    if (found != index_.end()) {
        // Splicing relinks the node without copying it, so the iterator held in index_ stays
        // valid.
        lru_.splice(lru_.begin(), lru_, found->second);
        return found->second->run.texture ? &found->second->run : nullptr;
    }

    Run run;
    if (TTF_Font* font = pixelSize > 0 && !text.empty() ? Font(fontFile, pixelSize) : nullptr) {
        const SDL_Color white{255, 255, 255, 255};
        // The key's own string is passed because a string_view need not end in a zero byte.
        if (SDL_Surface* surface = TTF_RenderUTF8_Blended(font, std::get<2>(key).c_str(), white)) {
            run.width = surface->w;
            run.height = surface->h;
            run.ascent = TTF_FontAscent(font);
            run.texture = SDL_CreateTextureFromSurface(renderer_, surface);
            SDL_FreeSurface(surface);
            if (run.texture) {
                SDL_SetTextureBlendMode(run.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(run.texture, SDL_ScaleModeLinear);
            }
        }
    }
    // A run that draws nothing is remembered too, so it is not tried again every frame.
    lru_.push_front(Cached{key, run});
    index_.emplace(std::move(key), lru_.begin());
    while (lru_.size() > capacity_) {
        Cached& last = lru_.back();
        if (last.run.texture) SDL_DestroyTexture(last.run.texture);
        // The key lives in the list node, so the index entry goes before the node does.
        index_.erase(last.key);
        lru_.pop_back();
    }
    return lru_.front().run.texture ? &lru_.front().run : nullptr;
}

}  // namespace app::sdl
