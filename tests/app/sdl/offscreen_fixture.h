// What the front end's smoke tests share: SDL started without a display, a temporary folder per
// test, PNGs read back from disk, and colour checks with the small tolerance blending allows.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/sdl/offscreen_target.h"
#include "app/sdl/sdl_context.h"

namespace app::sdl::testing_sdl {

namespace fs = std::filesystem;

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

inline SurfacePtr ReadPng(const fs::path& file) { return SurfacePtr(IMG_Load(file.string().c_str())); }

/// Within `tolerance` of r, g, b on every channel (alpha is not compared).
inline testing::AssertionResult Near(SDL_Color c, int r, int g, int b, int tolerance = 3) {
    if (std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "got (" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << "), want (" << r
                                       << ", " << g << ", " << b << ")";
}

/// A folder of its own for the running test, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        path_ = fs::temp_directory_path() / ("story-app-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

inline fs::path AppData() { return fs::path(STORY_TEST_DATA) / "app"; }

}  // namespace app::sdl::testing_sdl
