// Walks every canvas of the loaded scenes in drawing order and tells, for each active object on
// them, where it sits and what its canvas groups and masks say. The draw list and the event
// system's raycast both read this one walk, so what is hit is what is drawn on top.
#pragma once

#include <vector>

#include "engine/math.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_layout.h"

namespace engine {

class Engine;
class GameObject;

struct CanvasNode {
    GameObject* object = nullptr;
    Placement placement;
    GroupState group;
    bool clipped = false;  // a RectMask above (or on) it limits it to `clip`
    Rect clip;
};

/// One sorting layer: a root canvas, or a nested canvas that overrides sorting, with the objects
/// drawn in it (itself first), in hierarchy order: a parent before its children, earlier
/// siblings before later ones. Nested canvases that override sorting are layers of their own.
struct CanvasLayer {
    Canvas* canvas = nullptr;
    int sortingOrder = 0;
    std::vector<CanvasNode> nodes;
};

/// Root objects of the loaded scenes, in load order, then those kept across loads.
std::vector<GameObject*> SceneRoots(Engine& engine);

/// Layers from the bottom of the screen to the top: by sortingOrder, ties in the order the scenes
/// and hierarchy list them. Inactive objects (and objects being destroyed) and everything below
/// a disabled canvas are left out.
std::vector<CanvasLayer> WalkCanvases(Engine& engine);

/// Intersection of two rects (empty, zero-sized, when they do not meet).
Rect Intersect(const Rect& a, const Rect& b);

}  // namespace engine
