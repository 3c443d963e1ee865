/*
 * Fit settles one scale and two bar offsets, and the other methods only apply them, so a change to
 * the canvas-to-screen arithmetic must be mirrored in ToCanvas.
 */
#include "app/sdl/canvas_view.h"

#include <algorithm>

#include "engine/ui/rect_layout.h"

namespace app::sdl {

CanvasView CanvasView::Fit(int width, int height) {
    CanvasView view;
    view.screenWidth_ = std::max(width, 0);
    view.screenHeight_ = std::max(height, 0);
    const float w = static_cast<float>(view.screenWidth_);
    const float h = static_cast<float>(view.screenHeight_);
    // The smaller ratio lets both sides fit: 1080x2400 gives min(1, 1.25) = 1, leaving bars of 240
    // above and below.
    view.scale_ = std::min(w / engine::kCanvasWidth, h / engine::kCanvasHeight);
    // A window shrunk to nothing still maps points somewhere sensible.
    if (view.scale_ <= 0) view.scale_ = 1e-3f;
    view.offsetX_ = (w - engine::kCanvasWidth * view.scale_) / 2;
    view.offsetY_ = (h - engine::kCanvasHeight * view.scale_) / 2;
    return view;
}

ScreenRect CanvasView::Viewport() const {
    return {offsetX_, offsetY_, engine::kCanvasWidth * scale_, engine::kCanvasHeight * scale_};
}

float CanvasView::ScreenY(float canvasY) const {
    return offsetY_ + (engine::kCanvasHeight - canvasY) * scale_;
}

ScreenRect CanvasView::ToScreen(const engine::Rect& canvas) const {
    // The canvas rect's top edge (y + height) is the screen rect's top.
    return {ScreenX(canvas.x), ScreenY(canvas.y + canvas.height), canvas.width * scale_, canvas.height * scale_};
}

engine::Vec2 CanvasView::ToCanvas(float screenX, float screenY) const {
    // Fit keeps scale_ above zero, so the division is defined. At scale 0.5 without bars, screen y
    // 240 becomes 1920 - 480 = 1440.
    return {(screenX - offsetX_) / scale_, engine::kCanvasHeight - (screenY - offsetY_) / scale_};
}

}  // namespace app::sdl
