/*
 * Slides a row of pages so that the current one sits centred in the view. Pages must be laid out
 * before they can move, so Start, GoToScreen and OnBeginDrag each run UpdateLayout if it has not
 * happened yet. Drags and glides both move the content through SetOffset: a drag follows the
 * pointer, and its release goes to GoToScreen, which starts a glide that Update advances each
 * frame.
 */
#include "engine/ui/scroll_snap.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/ui/rect_layout.h"

namespace engine {

int ScrollSnap::PageCount() const {
    GameObject* c = content.Get();
    return c ? static_cast<int>(c->ChildCount()) : 0;
}

float ScrollSnap::ViewWidth() const { return PlacementOf(gameObject()).localSize.x; }
float ScrollSnap::EffectivePageWidth() const { return pageWidth > 0 ? pageWidth : ViewWidth(); }
float ScrollSnap::PageStride() const { return EffectivePageWidth() + pageSpacing; }

// The slide that puts a page's centre at the centre of the view.
float ScrollSnap::OffsetOf(int page) const {
    // With a view of 1080, pages of 800 and spacing of 40, page 1 gives 840 - 140 = 700; its
    // centre at 1240 then lands on 540, mid-view.
    return static_cast<float>(page) * PageStride() - (ViewWidth() - EffectivePageWidth()) / 2;
}

void ScrollSnap::SetOffset(float offset) {
    offset_ = offset;
    if (GameObject* c = content.Get()) c->Rect().anchoredPosition.x = -offset_;
}

void ScrollSnap::SetPage(int page) {
    if (page == currentPage_) return;
    currentPage_ = page;
    onPageChanged.Raise(currentPage_);
}

void ScrollSnap::UpdateLayout() {
    GameObject* c = content.Get();
    if (!c) return;
    const int count = PageCount();
    const float width = EffectivePageWidth();
    const float stride = PageStride();
    for (int i = 0; i < count; ++i) {
        RectTransform& page = c->Child(static_cast<std::size_t>(i))->Rect();
        page.anchorMin.x = page.anchorMax.x = 0;
        page.pivot.x = 0.5f;
        page.sizeDelta.x = width;
        page.anchoredPosition.x = static_cast<float>(i) * stride + width / 2;
    }
    RectTransform& holder = c->Rect();
    holder.anchorMin.x = holder.anchorMax.x = 0;
    holder.pivot.x = 0;
    holder.sizeDelta.x = count > 0 ? static_cast<float>(count) * stride - pageSpacing : 0;

    int page = laidOut_ ? currentPage_ : startingScreen;
    laidOut_ = true;
    // The inner max keeps the clamp bounds in order when there are no pages; the page is then 0.
    page = std::clamp(page, 0, std::max(0, count - 1));
    moving_ = false;
    dragging_ = false;
    SetOffset(OffsetOf(page));
    SetPage(page);
}

void ScrollSnap::GoToScreen(int page, bool animate) {
    if (!laidOut_) UpdateLayout();
    const int count = PageCount();
    if (count == 0) return;
    page = std::clamp(page, 0, count - 1);
    const float target = OffsetOf(page);
    if (!animate || snapDuration <= 0) {
        moving_ = false;
        SetOffset(target);
    } else if (target != offset_) {
        moving_ = true;
        moveFrom_ = offset_;
        moveTo_ = target;
        moveElapsed_ = 0;
    }
    // The page changes as the glide starts, not when it lands, so a second NextScreen in mid-glide
    // counts on from the new page.
    SetPage(page);
}

void ScrollSnap::Start() {
    if (!laidOut_) UpdateLayout();
}

void ScrollSnap::Update() {
    if (!moving_) return;
    moveElapsed_ += static_cast<float>(GetEngine().GetTime().deltaTime);
    const float t = std::min(1.0f, moveElapsed_ / snapDuration);
    const float eased = 1 - (1 - t) * (1 - t);  // fast start, gentle landing
    SetOffset(moveFrom_ + (moveTo_ - moveFrom_) * eased);
    if (t >= 1) moving_ = false;
}

void ScrollSnap::OnCloned(const CloneMap& map) { map.Remap(content); }

void ScrollSnap::OnBeginDrag(Vec2 position) {
    if (!laidOut_) UpdateLayout();
    dragging_ = true;
    moving_ = false;
    dragStartX_ = position.x;
    dragStartOffset_ = offset_;
}

void ScrollSnap::OnDrag(Vec2 position) {
    if (!dragging_) return;
    const float scale = PlacementOf(gameObject()).scale.x;
    // Pointer travel is in canvas units, the offset in the view's own: at scale 0.5, a travel of
    // 100 slides the content by 200.
    const float moved = scale != 0 ? (position.x - dragStartX_) / scale : 0;
    SetOffset(dragStartOffset_ - moved);
}

void ScrollSnap::OnEndDrag(Vec2 position) {
    if (!dragging_) return;
    dragging_ = false;
    // Not divided by the scale, since swipeThreshold is in canvas units. With 100, a move of -120
    // asks for the next page; on the last page GoToScreen clamps that and glides back.
    const float moved = position.x - dragStartX_;
    int page = currentPage_;
    if (moved <= -swipeThreshold) ++page;  // swiping left brings the next page in
    if (moved >= swipeThreshold) --page;
    GoToScreen(page);  // glides back when the swipe was too short
}

}  // namespace engine
