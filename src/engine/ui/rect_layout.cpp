#include "engine/ui/rect_layout.h"

#include <array>
#include <cmath>
#include <vector>

#include "engine/ui/canvas.h"

namespace engine {
namespace {

bool HasCanvas(const GameObject& object) { return object.GetComponent<Canvas>() != nullptr; }

}  // namespace

Placement PlaceChild(const Placement& parent, const RectTransform& child) {
    const Vec2 parentSize = parent.localSize;
    const Vec2 span{child.anchorMax.x - child.anchorMin.x, child.anchorMax.y - child.anchorMin.y};

    Placement out;
    out.localSize = {span.x * parentSize.x + child.sizeDelta.x, span.y * parentSize.y + child.sizeDelta.y};
    out.scale = {parent.scale.x * child.localScale.x, parent.scale.y * child.localScale.y};

    // Pivot in the parent's own units, from the parent's lower-left corner, then on the canvas.
    const Vec2 pivotLocal{parentSize.x * (child.anchorMin.x + span.x * child.pivot.x) + child.anchoredPosition.x,
                          parentSize.y * (child.anchorMin.y + span.y * child.pivot.y) + child.anchoredPosition.y};
    // The parent's own lower-left corner: on a mirrored parent it is the far edge of its rect.
    const Vec2 origin{parent.scale.x < 0 ? parent.rect.x + parent.rect.width : parent.rect.x,
                      parent.scale.y < 0 ? parent.rect.y + parent.rect.height : parent.rect.y};
    const Vec2 pivotCanvas = RotatedAbout(
        {origin.x + pivotLocal.x * parent.scale.x, origin.y + pivotLocal.y * parent.scale.y}, parent.pivot,
        parent.rotation);
    const bool mirrored = (parent.scale.x < 0) != (parent.scale.y < 0);
    out.rotation = parent.rotation + (mirrored ? -child.localRotation : child.localRotation);
    out.pivot = pivotCanvas;

    float width = out.localSize.x * out.scale.x;
    float height = out.localSize.y * out.scale.y;
    float x = pivotCanvas.x - child.pivot.x * width;
    float y = pivotCanvas.y - child.pivot.y * height;
    if (width < 0) {
        x += width;
        width = -width;
    }
    if (height < 0) {
        y += height;
        height = -height;
    }
    out.rect = {x, y, width, height};
    return out;
}

Placement PlacementOf(const GameObject& object) {
    // The chain from the object up to the topmost canvas (or the root). Asked of a text every
    // time its lines are counted: a UI tree is seldom deeper than the array, which spares the
    // allocation; a deeper one goes on in the vector.
    constexpr std::size_t kInline = 16;
    std::array<const GameObject*, kInline> near{};
    std::vector<const GameObject*> far;
    std::size_t length = 0;
    std::size_t top = 0;
    bool canvasFound = false;
    for (const GameObject* o = &object; o; o = o->Parent()) {
        if (length < kInline) near[length] = o;
        else far.push_back(o);
        ++length;
        if (HasCanvas(*o)) {
            top = length - 1;
            canvasFound = true;
        }
    }
    if (!canvasFound) top = length - 1;
    const auto at = [&](std::size_t i) { return i < kInline ? near[i] : far[i - kInline]; };

    Placement placement;  // the full canvas
    for (std::size_t i = top; i-- > 0;) placement = PlaceChild(placement, at(i)->Rect());
    return placement;
}

Rect ScreenRect(const GameObject& object) { return PlacementOf(object).rect; }

}  // namespace engine
