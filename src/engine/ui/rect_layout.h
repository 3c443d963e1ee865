// Owns where UI objects sit on the 1080x1920 reference canvas (y up, origin at the lower left),
// computed from rect transforms alone. It knows nothing of drawing or input.
#pragma once

#include "engine/game_object.h"
#include "engine/math.h"

namespace engine {

inline constexpr float kCanvasWidth = 1080;
inline constexpr float kCanvasHeight = 1920;

/// The whole reference canvas.
inline Rect CanvasRect() { return {0, 0, kCanvasWidth, kCanvasHeight}; }

/// Where an object sits: its canvas-space rect, the scale it is drawn at (its own localScale
/// times its parents'), and its size in its own units before that scale. A rotated object (or a
/// child of one) is drawn as `rect` turned by `rotation` degrees counter-clockwise about `pivot`,
/// its pivot's canvas point.
struct Placement {
    Rect rect = CanvasRect();
    Vec2 scale{1, 1};
    Vec2 localSize{kCanvasWidth, kCanvasHeight};
    float rotation = 0;
    Vec2 pivot{kCanvasWidth / 2, kCanvasHeight / 2};
};

/// Places a child inside its parent's placement. In the parent's own units (parent size P):
///   size  = (anchorMax - anchorMin) * P + sizeDelta
///   pivot = P * (anchorMin + (anchorMax - anchorMin) * pivot) + anchoredPosition
/// measured from the parent's lower-left corner; the child then scales by localScale about its
/// pivot, and everything is carried to the canvas by the parent's own scale. A rotated parent
/// carries the child's pivot round its own and adds its rotation to the child's (a mirrored one
/// turns it the other way). The rect itself stays axis-aligned, and so do hit tests; drawing
/// turns it. A negative scale mirrors the rect; the returned rect always has a non-negative width
/// and height.
Placement PlaceChild(const Placement& parent, const RectTransform& child);

/// The placement of an object. The topmost object of its chain that carries a Canvas (or, when
/// none does, its root object) covers the full canvas at scale 1, whatever its own transform says;
/// every object below is placed by PlaceChild from there.
Placement PlacementOf(const GameObject& object);

/// Canvas-space rect of an object (PlacementOf(object).rect).
Rect ScreenRect(const GameObject& object);

}  // namespace engine
