#include "engine/ui/rect_layout.h"

#include <array>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <vector>

#include "engine/ui/canvas.h"

namespace engine {
namespace {

bool HasCanvas(const GameObject& object) { return object.GetComponent<Canvas>() != nullptr; }

constexpr std::size_t kInline = 16;  // a UI tree is seldom deeper

// Bit for bit the same transform: it places a child exactly where it did.
bool SameRect(const RectTransform& a, const RectTransform& b) {
    static_assert(std::is_trivially_copyable_v<RectTransform> && sizeof(RectTransform) == 17 * sizeof(float),
                  "a rect transform is compared as its floats");
    return std::memcmp(&a, &b, sizeof(RectTransform)) == 0;
}

// A placement follows from the transforms of the chain below its top alone, so the same
// transforms give the same placement. A text asks for its object's placement several times for
// each line it writes while nothing moves: the last few answers are kept with the transforms
// they came from, and one is given again only when every one of them is unchanged.
class PlacementMemo {
public:
    const Placement* Find(const GameObject& object, std::size_t top, const auto& at) const {
        for (const Entry& e : entries_) {
            if (e.object != &object || e.top != top) continue;
            for (std::size_t i = 0; i < top; ++i)
                if (!SameRect(e.rects[i], at(i)->Rect())) return nullptr;
            return &e.placement;
        }
        return nullptr;
    }
    void Keep(const GameObject& object, std::size_t top, const auto& at, const Placement& placement) {
        Entry* e = nullptr;
        for (Entry& candidate : entries_)
            if (candidate.object == &object && candidate.top == top) e = &candidate;
        if (!e) {
            e = &entries_[next_];
            next_ = (next_ + 1) % entries_.size();
        }
        e->object = &object;
        e->top = top;
        for (std::size_t i = 0; i < top; ++i) e->rects[i] = at(i)->Rect();
        e->placement = placement;
    }

private:
    struct Entry {
        const GameObject* object = nullptr;  // only compared, never followed
        std::size_t top = 0;
        std::array<RectTransform, kInline> rects;
        Placement placement;
    };
    std::array<Entry, 8> entries_{};
    std::size_t next_ = 0;
};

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

    thread_local PlacementMemo memo;
    const bool memoable = top <= kInline;
    if (memoable)
        if (const Placement* known = memo.Find(object, top, at)) return *known;
    Placement placement;  // the full canvas
    for (std::size_t i = top; i-- > 0;) placement = PlaceChild(placement, at(i)->Rect());
    if (memoable) memo.Keep(object, top, at, placement);
    return placement;
}

Rect ScreenRect(const GameObject& object) { return PlacementOf(object).rect; }

}  // namespace engine
