// Turns SDL events into the engine's input and application events: the pointer (the mouse or the
// first finger) on the canvas, the keys the game reads, typed text while the keyboard is shown,
// focus, minimising and quitting, and the mouse's place as the device's tilt (a desktop has no
// accelerometer). It never looks at the UI: taps are routed by the engine.
#pragma once

#include <SDL.h>

#include <optional>

#include "app/sdl/canvas_view.h"
#include "engine/device.h"
#include "engine/event.h"
#include "engine/input.h"

namespace engine {
class Engine;
}

namespace app::sdl {

/// The engine key of a physical key, or nothing for keys the game does not read. Escape and the
/// device back key (AC Back) are both the back key.
std::optional<engine::Key> KeyOf(SDL_Scancode scancode);

/// The furthest a desktop pointer tilts the stand-in phone, at the canvas edges.
inline constexpr float kMaxTiltDegrees = 25;

/// The tilt a mouse at `canvasPoint` stands for: the middle of the canvas is a phone held at 45
/// degrees for reading; towards the left or right edge it rolls that way, towards the top it
/// lies flatter and towards the bottom it stands up, by up to kMaxTiltDegrees. Points beyond
/// the canvas count as its edge.
engine::Acceleration TiltAt(engine::Vec2 canvasPoint);

class InputBridge {
public:
    /// Follows the engine's on-screen keyboard: SDL text input is on exactly while it is shown.
    explicit InputBridge(engine::Engine& engine);
    InputBridge(const InputBridge&) = delete;
    InputBridge& operator=(const InputBridge&) = delete;

    /// Hands one event to the engine; `window` maps window points onto the canvas. False when the
    /// event ends the run (the window was closed), after ApplicationQuit has run.
    bool Handle(const SDL_Event& event, const CanvasView& window);

    /// Minimised or sent to the background: the loop stops stepping frames until restored.
    bool Paused() const { return paused_; }
    bool TextInput() const { return textInput_; }

private:
    void Pointer(engine::InputEvent::Type type, float x, float y, const CanvasView& window);
    void Key(const SDL_KeyboardEvent& key);
    void SetPaused(bool paused);
    void SetTextInput(bool on);
    void Tilt(engine::Acceleration acceleration);

    engine::Engine& engine_;
    engine::Connection keyboard_;
    bool paused_ = false;
    bool textInput_ = false;
    bool mouseDown_ = false;
    std::optional<SDL_FingerID> finger_;  // the finger that moves the pointer, while down
};

}  // namespace app::sdl
