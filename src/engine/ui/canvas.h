// Owns what a UI subtree inherits from above: the canvas it is drawn on and its sorting order,
// canvas groups (alpha, interactable, raycast blocking) and rect masks (clipping).
#pragma once

#include <string>

#include "engine/alpha_target.h"
#include "engine/component.h"

namespace engine {

/// Marks a tree of UI objects drawn on the screen canvas. The topmost object of a chain that has
/// a Canvas is a root canvas covering the whole 1080x1920 canvas. Root canvases are drawn by
/// sortingOrder (higher on top; ties in scene and hierarchy order). A canvas below another joins
/// its parent's drawing unless overrideSorting is set: it is then drawn, and hit, at its own
/// sortingOrder. A disabled root canvas draws nothing and receives no taps.
class Canvas final : public Cloneable<Canvas> {
public:
    int sortingOrder = 0;
    bool overrideSorting = false;

    void Awake() override;
    std::string TypeName() const override { return "Canvas"; }
};

/// Fades, locks and lets taps through a whole subtree. Effective alpha and interactable multiply
/// (and) down the tree from every group above, up to and including the first group that ignores
/// its parents.
class CanvasGroup final : public Cloneable<CanvasGroup>, public AlphaTarget {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;  // false: taps pass through everything below to what lies behind
    bool ignoreParentGroups = false;

    float Alpha() const override { return alpha; }
    void SetAlpha(float value) override { alpha = value; }
    std::string TypeName() const override { return "CanvasGroup"; }
};

/// Clips the drawing of everything below it to its own rect; taps outside the rect miss them.
class RectMask : public Cloneable<RectMask> {
public:
    std::string TypeName() const override { return "RectMask"; }
};

/// What the canvas groups above an object (and on it) say about it.
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};
/// Walks up from `object`; disabled groups count for nothing.
GroupState GroupStateOf(const GameObject& object);

}  // namespace engine
