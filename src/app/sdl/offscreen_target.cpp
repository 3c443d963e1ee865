#include "app/sdl/offscreen_target.h"

#include <SDL_image.h>

#include <fmt/format.h>

namespace app::sdl {

OffscreenTarget::OffscreenTarget(int width, int height) : width_(width), height_(height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        error_ = fmt::format("No {}x{} image surface: {}", width, height, SDL_GetError());
        return;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) error_ = fmt::format("No software renderer: {}", SDL_GetError());
}

OffscreenTarget::~OffscreenTarget() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

SDL_Color SurfacePixel(SDL_Surface* surface, int x, int y) {
    SDL_Color c{0, 0, 0, 0};
    if (!surface || x < 0 || y < 0 || x >= surface->w || y >= surface->h) return c;
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    const int bytes = surface->format->BytesPerPixel;
    const Uint8* at = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * bytes;
    Uint32 value = 0;
    switch (bytes) {
        case 1: value = *at; break;
        case 2: value = *reinterpret_cast<const Uint16*>(at); break;
        case 3: value = SDL_BYTEORDER == SDL_BIG_ENDIAN ? (at[0] << 16 | at[1] << 8 | at[2]) : (at[0] | at[1] << 8 | at[2] << 16); break;
        default: value = *reinterpret_cast<const Uint32*>(at); break;
    }
    SDL_GetRGBA(value, surface->format, &c.r, &c.g, &c.b, &c.a);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return c;
}

SDL_Color OffscreenTarget::Pixel(int x, int y) const {
    if (renderer_) SDL_RenderFlush(renderer_);
    return SurfacePixel(surface_, x, y);
}

bool OffscreenTarget::SavePng(const std::filesystem::path& file, std::string* error) const {
    if (!renderer_) {
        if (error) *error = error_;
        return false;
    }
    SDL_RenderFlush(renderer_);
    if (IMG_SavePNG(surface_, file.string().c_str()) != 0) {
        if (error) *error = fmt::format("Cannot write {}: {}", file.string(), IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace app::sdl
