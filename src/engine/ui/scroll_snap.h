// A paged horizontal scroll view: the children of `content` are pages laid side by side, one
// page shows at a time, a swipe moves one page, and page moves glide over `snapDuration`.
#pragma once

#include <string>

#include "engine/game_object.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/ui_event.h"

namespace engine {

/// Layout: the view is this object's rect. Every child of `content` (active or not) is a page of
/// width `pageWidth` (0: the view's width), placed left to right `pageSpacing` apart, each keeping
/// its own vertical anchoring; `content` is sized to hold them and slides so the current page
/// sits in the middle of the view. Swipes are drags that start on a raycast target inside the view
/// (give the view a transparent Image to catch them between cards).
class ScrollSnap : public Cloneable<ScrollSnap>, public DragHandler {
public:
    Weak<GameObject> content;
    /// The page shown when the view is first laid out (at its first frame, or the first
    /// UpdateLayout before it).
    int startingScreen = 0;
    float pageWidth = 0;
    float pageSpacing = 0;
    /// Canvas units a swipe must travel, left or right, to move a page.
    float swipeThreshold = 100;
    /// Seconds a page move takes; 0 snaps at once.
    float snapDuration = 0.25f;
    /// Raised with the new page index whenever the current page changes.
    UIEvent<int> onPageChanged;

    int CurrentPage() const { return currentPage_; }
    int PageCount() const;
    /// Moves to a page (clamped to the pages there are), gliding unless `animate` is false.
    void GoToScreen(int page, bool animate = true);
    void NextScreen() { GoToScreen(currentPage_ + 1); }
    void PreviousScreen() { GoToScreen(currentPage_ - 1); }
    /// Lays the pages out again (after pages were added or removed) and shows the current page
    /// at once, clamped to the new page count.
    void UpdateLayout();
    /// True while a page move glides.
    bool Moving() const { return moving_; }

    void Start() override;
    void Update() override;
    void OnCloned(const CloneMap& map) override;

    void OnBeginDrag(Vec2 position) override;
    void OnDrag(Vec2 position) override;
    void OnEndDrag(Vec2 position) override;

    std::string TypeName() const override { return "ScrollSnap"; }

private:
    float PageStride() const;
    float ViewWidth() const;
    float EffectivePageWidth() const;
    float OffsetOf(int page) const;
    void SetOffset(float offset);
    void SetPage(int page);

    int currentPage_ = 0;
    bool laidOut_ = false;
    float offset_ = 0;  // how far content is slid left, in the view's own units
    bool moving_ = false;
    float moveFrom_ = 0, moveTo_ = 0, moveElapsed_ = 0;
    bool dragging_ = false;
    float dragStartX_ = 0, dragStartOffset_ = 0;
};

}  // namespace engine
