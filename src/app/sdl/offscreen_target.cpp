/*
 * Draws through SDL's software renderer into a surface held in memory, and reads the result back
 * as single pixels or a PNG. The constructor makes the surface first and then the renderer on top
 * of it, keeping a message if either step fails. Both ways of reading flush the renderer's queued
 * commands before they touch the surface. PNGs are written by libpng directly when
 * STORY_HAS_LIBPNG is defined, and by SDL_image otherwise.
 */
#include "app/sdl/offscreen_target.h"

#include <SDL_image.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include <fmt/format.h>

#ifdef STORY_HAS_LIBPNG
#include <png.h>
#endif

namespace app::sdl {
namespace {

#ifdef STORY_HAS_LIBPNG
// A screenshot is written once and looked at: the fastest compression, with the one filter that
// still shrinks flat colours and gradients, takes a fraction of the default's time.
bool WriteFastPng(SDL_Surface* surface, const std::filesystem::path& file, std::string& problem) {
    // RGBA32 puts the bytes in memory as R, G, B, A on either byte order, which is the layout the
    // rows below are handed to libpng in.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> rgba(
        SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0), &SDL_FreeSurface);
    if (!rgba) {
        problem = SDL_GetError();
        return false;
    }
    std::unique_ptr<std::FILE, decltype(&std::fclose)> out(std::fopen(file.c_str(), "wb"), &std::fclose);
    if (!out) {
        problem = std::strerror(errno);
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // A failed png leaves info null as well, so one check covers both allocations.
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        problem = "out of memory";
        return false;
    }
    // libpng reports an error in the calls below by jumping back here. The surface and file owners
    // are constructed before this point, so the return still releases them.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        problem = "the PNG could not be written";
        return false;
    }
    png_init_io(png, out.get());
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_IHDR(png, info, static_cast<png_uint_32>(rgba->w), static_cast<png_uint_32>(rgba->h), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < rgba->h; ++y) png_write_row(png, static_cast<png_const_bytep>(rgba->pixels) + y * rgba->pitch);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    // Buffered bytes may reach the disk only now, so a full disk can first show here; the result
    // of the closing fclose is dropped.
    if (std::fflush(out.get()) != 0 || std::ferror(out.get())) {
        problem = std::strerror(errno);
        return false;
    }
    return true;
}
#endif

}  // namespace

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
    // The renderer draws into the surface, so it goes first.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

SDL_Color SurfacePixel(SDL_Surface* surface, int x, int y) {
    SDL_Color c{0, 0, 0, 0};
    if (!surface || x < 0 || y < 0 || x >= surface->w || y >= surface->h) return c;
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    const int bytes = surface->format->BytesPerPixel;
    // Rows are pitch bytes apart, which may exceed width times pixel size. With a pitch of 40 and
    // 4 bytes a pixel, pixel (3, 2) starts at 2 * 40 + 3 * 4 = 92.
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
    // SDL may batch draw calls; without the flush the surface could still lack the latest ones.
    if (renderer_) SDL_RenderFlush(renderer_);
    return SurfacePixel(surface_, x, y);
}

bool OffscreenTarget::SavePng(const std::filesystem::path& file, std::string* error) const {
    // A missing surface also leaves the renderer null, so this covers both failures of the
    // constructor.
    if (!renderer_) {
        if (error) *error = error_;
        return false;
    }
    SDL_RenderFlush(renderer_);
#ifdef STORY_HAS_LIBPNG
    std::string problem;
    if (!WriteFastPng(surface_, file, problem)) {
        if (error) *error = fmt::format("Cannot write {}: {}", file.string(), problem);
        return false;
    }
#else
    if (IMG_SavePNG(surface_, file.string().c_str()) != 0) {
        if (error) *error = fmt::format("Cannot write {}: {}", file.string(), IMG_GetError());
        return false;
    }
#endif
    return true;
}

}  // namespace app::sdl
