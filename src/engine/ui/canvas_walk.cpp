/*
 * Finds the topmost canvases under the scene roots and flattens their trees into layers of nodes.
 * Search descends until it meets a canvas, then Visit takes over and passes placement, group state
 * and clip down by value, so siblings do not affect each other. WalkCanvases sorts the finished
 * layers, which the draw list reads forwards and the raycast backwards.
 */
#include "engine/ui/canvas_walk.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/scene.h"

namespace engine {
namespace {

GroupState WithOwnGroups(GroupState state, const GameObject& object) {
    auto groups = object.GetComponents<CanvasGroup>();
    // The reset gets a pass of its own, so a group listed before the one that ignores parents
    // keeps its effect. Parent alpha 0.5 and own 0.8 give 0.4, or 0.8 with ignoreParentGroups.
    for (CanvasGroup* g : groups)
        if (g->Enabled() && g->ignoreParentGroups) state = {};
    for (CanvasGroup* g : groups) {
        if (!g->Enabled()) continue;
        state.alpha *= g->alpha;
        state.interactable = state.interactable && g->interactable;
        state.blocksRaycasts = state.blocksRaycasts && g->blocksRaycasts;
    }
    return state;
}

bool HasEnabledMask(const GameObject& object) {
    for (RectMask* m : object.GetComponents<RectMask>())
        if (m->Enabled()) return true;
    return false;
}

class Walker {
public:
    std::vector<CanvasLayer> layers;

    // Outside any canvas: looks for the topmost canvases below.
    void Search(GameObject& object, GroupState group) {
        if (!object.ActiveSelf() || object.PendingDestroy()) return;
        group = WithOwnGroups(group, object);
        if (Canvas* canvas = object.GetComponent<Canvas>()) {
            // Returning here also leaves out canvases nested below the disabled one.
            if (!canvas->Enabled()) return;
            CanvasNode node;
            node.object = &object;
            node.group = group;
            Visit(object, node, NewLayer(*canvas));
            return;
        }
        for (const auto& child : object.Children()) Search(*child, group);
    }

private:
    // Returns an index because a later push_back may move the layers and break a reference.
    std::size_t NewLayer(Canvas& canvas) {
        layers.push_back({&canvas, canvas.sortingOrder, {}});
        return layers.size() - 1;
    }

    void Visit(GameObject& object, CanvasNode node, std::size_t layer) {
        if (HasEnabledMask(object)) {
            // A mask clips its own object too, and nested masks can only narrow the clip.
            node.clip = node.clipped ? Intersect(node.clip, node.placement.rect) : node.placement.rect;
            node.clipped = true;
        }
        layers[layer].nodes.push_back(node);
        for (const auto& childPtr : object.Children()) {
            GameObject& child = *childPtr;
            if (!child.ActiveSelf() || child.PendingDestroy()) continue;
            CanvasNode next = node;
            next.object = &child;
            next.placement = PlaceChild(node.placement, child.Rect());
            next.group = WithOwnGroups(node.group, child);
            std::size_t childLayer = layer;
            if (Canvas* canvas = child.GetComponent<Canvas>()) {
                if (!canvas->Enabled()) continue;
                // The new layer changes only the sorting; placement, groups and clip still come
                // from the parent.
                if (canvas->overrideSorting) childLayer = NewLayer(*canvas);
            }
            Visit(child, next, childLayer);
        }
    }
};

}  // namespace

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    // Rects that only touch count as apart. Spans 0..10 and 20..30 give x0 = 20 and x1 = 10,
    // returned as width 0 instead of -10.
    if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

std::vector<GameObject*> SceneRoots(Engine& engine) {
    std::vector<GameObject*> roots;
    for (const auto& scene : engine.Scenes().LoadedScenes())
        for (const auto& root : scene->RootObjects()) roots.push_back(root.get());
    for (const auto& root : engine.Scenes().Persistent().RootObjects()) roots.push_back(root.get());
    return roots;
}

std::vector<CanvasLayer> WalkCanvases(Engine& engine) {
    Walker walker;
    for (GameObject* root : SceneRoots(engine)) walker.Search(*root, GroupState{});
    // Stability keeps layers of equal sortingOrder in the order the walk opened them.
    std::stable_sort(walker.layers.begin(), walker.layers.end(),
                     [](const CanvasLayer& a, const CanvasLayer& b) { return a.sortingOrder < b.sortingOrder; });
    return walker.layers;
}

}  // namespace engine
