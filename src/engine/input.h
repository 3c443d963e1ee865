// The input of one frame: pointer, keys, the device back key and typed text. Front ends and the
// headless driver queue events; the engine takes a snapshot of them at the input step of a frame.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {

enum class Key {
    Return, Escape, Space, Backspace, Tab, Up, Down, Left, Right, Back,
    // Read only by developer aids (the frame-stats overlay, the dialogue-box animation tester).
    F3, Backquote, Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    H,  // opens and closes a chapter's dialogue history
    X,  // the character builder's random assembly, a developer aid
    Other
};

struct InputEvent {
    enum class Type { PointerDown, PointerUp, PointerMove, KeyDown, KeyUp, Text };
    Type type = Type::PointerDown;
    Vec2 position{};  // canvas coordinates (1080 x 1920 reference, y up) for pointer events
    Key key = Key::Other;
    std::string text;  // typed text for Text events

    static InputEvent Pointer(Type type, Vec2 position) {
        InputEvent e;
        e.type = type;
        e.position = position;
        return e;
    }
    static InputEvent KeyPress(Type type, Key key) {
        InputEvent e;
        e.type = type;
        e.key = key;
        return e;
    }
    static InputEvent Typed(std::string text) {
        InputEvent e;
        e.type = Type::Text;
        e.text = std::move(text);
        return e;
    }
};

class Input {
public:
    /// Queues an event for the next input snapshot.
    void Push(InputEvent event) { queue_.push_back(std::move(event)); }

    bool PointerDown() const { return pointerDown_; }  // went down this frame
    bool PointerUp() const { return pointerUp_; }      // went up this frame
    bool PointerHeld() const { return pointerHeld_; }
    Vec2 PointerPosition() const { return pointerPosition_; }

    bool GetKeyDown(Key key) const { return keysDown_.count(key) != 0; }
    bool GetKeyUp(Key key) const { return keysUp_.count(key) != 0; }
    bool GetKey(Key key) const { return keysHeld_.count(key) != 0; }
    /// The device back key went down this frame (Escape on desktops).
    bool BackKeyDown() const { return GetKeyDown(Key::Back) || GetKeyDown(Key::Escape); }

    /// Named buttons: "Submit" is Return or Space, "Cancel" is Escape or the back key.
    bool GetButtonDown(const std::string& button) const;
    bool GetButton(const std::string& button) const;

    /// Text typed this frame, in order.
    const std::string& TextTyped() const { return text_; }

    /// Engine side: turns the queued events into this frame's state.
    void Snapshot();
    void Clear();

private:
    std::vector<InputEvent> queue_;
    bool pointerDown_ = false;
    bool pointerUp_ = false;
    bool pointerHeld_ = false;
    Vec2 pointerPosition_{};
    std::set<Key> keysDown_, keysUp_, keysHeld_;
    std::string text_;
};

}  // namespace engine
