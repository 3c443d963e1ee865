// A software renderer drawing into an ARGB8888 surface in memory, for the offscreen run and the
// smoke tests: one fixed drawing path, so images of the same frame come out the same. It writes
// what was drawn as a PNG.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <string>

namespace app::sdl {

class OffscreenTarget {
public:
    OffscreenTarget(int width, int height);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    /// False when the surface or its renderer could not be made; Error tells why.
    bool Ok() const { return renderer_ != nullptr; }
    const std::string& Error() const { return error_; }
    SDL_Renderer* Renderer() const { return renderer_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    /// The drawn pixel at x, y (top-left origin); transparent black outside the image.
    SDL_Color Pixel(int x, int y) const;
    /// Writes the image; false with the reason in `error` when it cannot be written.
    bool SavePng(const std::filesystem::path& file, std::string* error = nullptr) const;

private:
    int width_;
    int height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::string error_;
};

/// The pixel at x, y of any surface (top-left origin), converted to RGBA; for reading PNGs back.
SDL_Color SurfacePixel(SDL_Surface* surface, int x, int y);

}  // namespace app::sdl
