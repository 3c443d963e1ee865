// What the event system calls on components under the pointer: clicks (a tap that went down and
// up on the same handler) and drags (a press that moved before it was released).
#pragma once

#include "engine/math.h"

namespace engine {

/// Receives taps on its object or on anything below it (unless something nearer handles them).
/// Implemented by components: buttons, toggles, input fields, and game components such as a
/// dialogue box.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick() = 0;
    /// A handler that does not accept clicks still takes the tap (nothing behind it is clicked).
    virtual bool AcceptsClick() const { return true; }
};

/// Receives a press that moved further than the drag threshold; no click follows such a press.
/// Positions are canvas coordinates.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag(Vec2 position) = 0;
    virtual void OnDrag(Vec2 position) = 0;
    virtual void OnEndDrag(Vec2 position) = 0;
    virtual bool AcceptsDrag() const { return true; }
};

}  // namespace engine
