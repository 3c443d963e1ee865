// Owns the fonts and the glyph-run textures of one SDL renderer: a run of text rendered once per
// font file, pixel size and text (white, so any colour is a texture tint), kept in a bounded
// least-recently-used cache. It renders single runs only and never wraps: lines come laid out.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <list>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

namespace app::sdl {

class TextTextures {
public:
    static constexpr std::size_t kDefaultCapacity = 512;
    /// Open fonts kept at once (a font per file and pixel size); all are closed past this.
    static constexpr std::size_t kMaxFonts = 64;

    struct Run {
        SDL_Texture* texture = nullptr;
        int width = 0;   // pixels of the rendered run
        int height = 0;
        int ascent = 0;  // from the texture's top to the baseline
    };

    explicit TextTextures(SDL_Renderer* renderer, std::size_t capacity = kDefaultCapacity);
    ~TextTextures();
    TextTextures(const TextTextures&) = delete;
    TextTextures& operator=(const TextTextures&) = delete;

    /// The run of `text` in `fontFile` at `pixelSize`, or null when the font does not open or the
    /// text draws nothing. The texture stays valid until `capacity` other runs have been asked for.
    const Run* Get(const std::string& fontFile, int pixelSize, std::string_view text);

    std::size_t Size() const { return lru_.size(); }

private:
    using Key = std::tuple<std::string, int, std::string>;
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    struct Cached {
        Key key;
        Run run;
    };

    TTF_Font* Font(const std::string& fontFile, int pixelSize);
    void CloseFonts();

    SDL_Renderer* renderer_;
    std::size_t capacity_;
    std::list<Cached> lru_;  // most recently used first
    std::unordered_map<Key, std::list<Cached>::iterator, KeyHash> index_;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;  // null: the file did not open
};

}  // namespace app::sdl
