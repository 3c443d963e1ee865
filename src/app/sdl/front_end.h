// Runs the game with SDL: in a window with the real frame clock, sound and the device's links, or
// offscreen for a number of fixed 1/60 s frames (or the steps of a play script) that end in a PNG
// of the last one.
#pragma once

#include <filesystem>

#include "content/content_records.h"

namespace app::sdl {

inline constexpr const char* kWindowTitle = "Story Game";
/// Where, inside the data folder, rasterised sprites are kept between runs.
inline constexpr const char* kSpriteCacheFolder = "cache/sprites";

struct FrontEndOptions {
    std::filesystem::path dataFolder;  // empty: the platform's per-user data folder
    game::ContentPaths content;
    /// Size of the window at start (it can be resized), or of the offscreen image, as a share of
    /// the 1080x1920 canvas.
    float windowScale = 0.5f;
    bool offscreen = false;
    int frames = 60;                   // offscreen: frames stepped before the picture is taken
    std::filesystem::path screenshot;  // offscreen: where the PNG of the last frame goes
    /// Offscreen: a play script to run instead of a number of frames. Its "snapshot NAME" steps
    /// write NAME.png beside `screenshot`; the screen after the last step goes to `screenshot`.
    std::filesystem::path script;
};

/// Plays until the window closes or the game quits (window), or for `frames` frames (offscreen).
/// Returns the exit code: 0, or 1 when SDL, the window or the PNG failed (with a message on
/// stderr). Sound never fails a run.
int RunGame(const FrontEndOptions& options);

}  // namespace app::sdl
