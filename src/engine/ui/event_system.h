// Owns pointer and keyboard routing for the UI: which object a tap lands on, clicks, drags, the
// selected control, the focused input field and the on-screen keyboard. One per engine, stepped
// in the input phase of every frame, right after the input snapshot.
#pragma once

#include <string>

#include "engine/event.h"
#include "engine/math.h"
#include "engine/object.h"

namespace engine {

class Engine;
class GameObject;
class Graphic;
class InputField;
class PointerClickHandler;
class DragHandler;

/// A tap is the pointer going down on a point and up again. On the way down the topmost raycast
/// target under the pointer is found (canvases by sorting order, then drawing order: children over
/// parents, later siblings over earlier ones; only active, enabled graphics with raycastTarget set,
/// inside every RectMask above them, and not under a canvas group that lets taps through). The
/// nearest click handler on it or above it is pressed, and the nearest selectable becomes the
/// selection (a tap on anything else clears the selection). If the pointer goes up over the same
/// handler, that handler gets the click, if it accepts it. A press that moves further than
/// kDragThreshold before it is released is a drag for the nearest drag handler instead, and no
/// click follows. A tap that lands on no click handler is a screen tap.
class EventSystem {
public:
    static constexpr float kDragThreshold = 30;  // canvas units

    /// Use Of(engine); the constructor registers the input-phase step with the engine.
    explicit EventSystem(Engine& engine);
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    /// The engine's event system, created (and installed as a service) on first use.
    static EventSystem& Of(Engine& engine);
    /// The current engine's event system, if one was created.
    static EventSystem* Current();

    GameObject* CurrentSelected() const { return selected_.Get(); }
    /// Moves the selection; the old selectable hears OnDeselect, the new one OnSelect.
    void SetSelected(GameObject* object);

    /// The pointer went down, was held or went up this frame over a raycast target.
    bool IsPointerOverUI() const { return pointerOverUI_; }
    /// This frame's pointer-down landed on a click handler, or its pointer-up delivered a click.
    bool TapConsumed() const { return tapConsumed_; }
    /// The pointer went down this frame and no click handler is under it: a tap on the story.
    bool ScreenTapped() const { return screenTapped_; }
    /// The object of the handler that received the latest click.
    GameObject* LastPressed() const { return lastPressed_.Get(); }
    /// The object of the handler held down under the pointer now (drawn as pressed).
    GameObject* PressedObject() const { return pressed_.Get(); }

    /// The topmost raycast target under a canvas point, or nullptr.
    GameObject* Raycast(Vec2 point) const;
    /// The object of the nearest click handler that a tap at `point` would reach, or nullptr.
    GameObject* ClickTargetAt(Vec2 point) const;

    /// Delivers a click to `handler` (on `object`) as a tap would: selects the object when it is
    /// a selectable, records it as the last pressed and marks this frame's tap as consumed.
    void Click(PointerClickHandler& handler, GameObject& object);

    /// The on-screen keyboard: open while an input field is focused. Front ends start and stop
    /// text input on `keyboardChanged`.
    bool KeyboardShown() const { return keyboardOwner_.Get() != nullptr; }
    InputField* KeyboardOwner() const { return keyboardOwner_.Get(); }
    Event<bool> keyboardChanged;
    /// Input-field side: a field takes the keyboard when it gains focus and gives it back after.
    void OpenKeyboard(InputField& field);
    void CloseKeyboard(InputField& field);

    /// The input-phase step; the engine calls it once per frame.
    void Step();

private:
    void PointerDown(Vec2 position);
    void PointerHeld(Vec2 position);
    void PointerUp(Vec2 position);

    Engine& engine_;
    Weak<GameObject> selected_;
    Weak<GameObject> pressed_;  // object of the pressed click handler
    Weak<GameObject> dragTarget_;  // object of the drag handler of this press
    Weak<GameObject> lastPressed_;
    Weak<InputField> keyboardOwner_;
    Vec2 pressPosition_{};
    bool keyboardOpen_ = false;
    bool pressActive_ = false;
    bool dragging_ = false;
    bool pointerOverUI_ = false;
    bool tapConsumed_ = false;
    bool screenTapped_ = false;
};

}  // namespace engine
