// Draws the engine's draw list with an SDL renderer: the background, sprites and images (tinted,
// faded, filled), plain rects, clipped items and laid-out texts, bottom to top. It draws exactly
// what the list says and decides nothing about the UI; textures are cached between frames, and
// what lies under an opaque item covering the whole canvas is skipped, since it cannot show.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <string_view>

#include "app/sdl/canvas_view.h"
#include "app/sdl/sprite_textures.h"
#include "app/sdl/text_textures.h"
#include "engine/ui/draw_list.h"

namespace engine {
class FreeTypeFonts;
class SpriteLibrary;
}  // namespace engine

namespace app::sdl {

/// "#RRGGBB" or "#RRGGBBAA" (either case) as a colour; false when the text is neither.
bool ParseHexColor(std::string_view text, engine::Color& out);

class Renderer {
public:
    /// `sprites` and `fonts` may be null (sprites and texts are then skipped); the renderer,
    /// the library and the fonts must outlive this object. Rasterised sprites are kept in
    /// `spriteCache` between runs (empty: not kept).
    Renderer(SDL_Renderer* renderer, const engine::SpriteLibrary* sprites, const engine::FreeTypeFonts* fonts,
             std::filesystem::path spriteCache = {});

    /// Clears the target to black, fills the canvas area with the list's background and draws
    /// every item; nothing is drawn outside the canvas area.
    void Draw(const engine::DrawList& list, const CanvasView& view);

    SpriteTextures& Sprites() { return sprites_; }
    TextTextures& Texts() { return texts_; }

private:
    std::size_t FirstShown(const engine::DrawList& list, const CanvasView& view);
    void SetClip(const engine::DrawItem& item, const CanvasView& view);
    void DrawImage(const engine::DrawItem& item, const CanvasView& view);
    void DrawFilled(const engine::DrawItem& item, const ScreenRect& r, SDL_Texture* texture, const CanvasView& view);
    void DrawRadial(const engine::DrawItem& item, const ScreenRect& r, SDL_Texture* texture);
    void DrawText(const engine::DrawItem& item, const CanvasView& view);

    SDL_Renderer* renderer_;
    const engine::FreeTypeFonts* fonts_;
    SpriteTextures sprites_;
    TextTextures texts_;
};

}  // namespace app::sdl
