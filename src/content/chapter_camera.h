// Gives a chapter scene its camera, the views the story's camera commands pan and fade to, and
// backgrounds that stand in the world under that camera and follow the device's tilt. It builds
// no UI and decides nothing about when the camera moves.
#pragma once

#include "engine/math.h"
#include "engine/scene.h"

namespace game {

inline constexpr const char* kChapterCameraObject = "ChapterCamera";
inline constexpr const char* kChapterWorldObject = "World";
inline constexpr const char* kChapterViewsObject = "Views";

/// Half the height the chapter camera shows at the start, in world units: a background whose art
/// is as tall as the canvas then fills the screen's height once (times kBackgroundOverscan).
inline constexpr float kChapterCameraSize = 5;
/// Backgrounds are drawn this much larger than the screen, so the parallax and the views near
/// their edges never show past them.
inline constexpr float kBackgroundOverscan = 1.1f;

/// A view chapter content can name in the camera commands (targetView).
struct ChapterView {
    const char* name;
    engine::Vec3 position;  // world units; the background's centre is the origin
    float size;             // orthographic size: smaller is closer
};

/// The views every chapter has: the whole background (where the camera starts), a close look at
/// its upper middle, and four closer framings towards its edges, for slow pans from one to
/// another. They stand at the camera's depth, so a camera that has moved keeps z = -10.
inline constexpr ChapterView kChapterViews[] = {
    {"ViewWhole", {0, 0, -10}, kChapterCameraSize},
    {"ViewClose", {0, 1, -10}, 3},
    {"ViewLeft", {-1.1f, 0, -10}, 3.5f},
    {"ViewRight", {1.1f, 0, -10}, 3.5f},
    {"ViewTop", {0, 2, -10}, 3.5f},
    {"ViewBottom", {0, -2, -10}, 3.5f},
};

/// Call after the backgrounds are built and before the chapter's flowchart is read. Adds the
/// camera (at the commands' start position, showing kChapterCameraSize), the views, and moves
/// every background image "story_bg_*" of the "Backgrounds" canvas into the world as a sprite
/// with a Parallax, keeping its object, name and shown state. The backdrop colour becomes the
/// camera's background.
void BuildChapterCamera(engine::Scene& scene);

}  // namespace game
