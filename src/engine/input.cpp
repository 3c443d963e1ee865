/*
 * Turns queued input events into the state the game polls. Events wait in queue_ until Snapshot
 * applies them in order; down and up marks last until the next Snapshot, while held keys and the
 * held pointer last until their release or Clear.
 */
#include "engine/input.h"

namespace engine {

// Only "Submit" and "Cancel" are known, each answered by either of two keys; other names give
// false.
bool Input::GetButtonDown(const std::string& button) const {
    if (button == "Submit") return GetKeyDown(Key::Return) || GetKeyDown(Key::Space);
    if (button == "Cancel") return GetKeyDown(Key::Escape) || GetKeyDown(Key::Back);
    return false;
}

bool Input::GetButton(const std::string& button) const {
    if (button == "Submit") return GetKey(Key::Return) || GetKey(Key::Space);
    if (button == "Cancel") return GetKey(Key::Escape) || GetKey(Key::Back);
    return false;
}

void Input::Snapshot() {
    // The held state is left alone here, since a finger or key may stay down over many snapshots.
    pointerDown_ = pointerUp_ = false;
    keysDown_.clear();
    keysUp_.clear();
    text_.clear();
    // A down and an up in the same batch leave both marks set but nothing held.
    for (auto& e : queue_) {
        switch (e.type) {
            case InputEvent::Type::PointerDown:
                pointerDown_ = pointerHeld_ = true;
                pointerPosition_ = e.position;
                break;
            case InputEvent::Type::PointerUp:
                pointerUp_ = true;
                pointerHeld_ = false;
                pointerPosition_ = e.position;
                break;
            case InputEvent::Type::PointerMove: pointerPosition_ = e.position; break;
            case InputEvent::Type::KeyDown:
                keysDown_.insert(e.key);
                keysHeld_.insert(e.key);
                break;
            case InputEvent::Type::KeyUp:
                keysUp_.insert(e.key);
                keysHeld_.erase(e.key);
                break;
            case InputEvent::Type::Text: text_ += e.text; break;
        }
    }
    queue_.clear();
}

// Held input is dropped without an up mark.
void Input::Clear() {
    queue_.clear();
    pointerDown_ = pointerUp_ = pointerHeld_ = false;
    keysDown_.clear();
    keysUp_.clear();
    keysHeld_.clear();
    text_.clear();
}

}  // namespace engine
