// Maps the 1080x1920 canvas (y up) onto a screen of any size (y down), as large as fits and
// centred with bars on the sides that are left over, and screen points back onto the canvas.
// The one place where canvas y becomes screen y; nothing else in the front end flips it.
#pragma once

#include "engine/math.h"

namespace app::sdl {

/// A rectangle in screen pixels: x, y is the top-left corner (y grows downwards).
struct ScreenRect {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;
};

class CanvasView {
public:
    /// The canvas fitted into a screen of `width` x `height` pixels (letterboxed, centred).
    static CanvasView Fit(int width, int height);

    /// Screen pixels per canvas unit.
    float Scale() const { return scale_; }
    int ScreenWidth() const { return screenWidth_; }
    int ScreenHeight() const { return screenHeight_; }
    /// Where the whole canvas lands on the screen.
    ScreenRect Viewport() const;

    float ScreenX(float canvasX) const { return offsetX_ + canvasX * scale_; }
    float ScreenY(float canvasY) const;
    ScreenRect ToScreen(const engine::Rect& canvas) const;
    /// A screen point on the canvas; points in the bars land outside 0..1080 x 0..1920.
    engine::Vec2 ToCanvas(float screenX, float screenY) const;

private:
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    float scale_ = 1;
    float offsetX_ = 0;
    float offsetY_ = 0;
};

}  // namespace app::sdl
