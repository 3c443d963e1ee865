#include "app/sdl/input_bridge.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/engine.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_layout.h"

namespace app::sdl {

using engine::InputEvent;

engine::Acceleration TiltAt(engine::Vec2 canvasPoint) {
    constexpr float kDegrees = std::numbers::pi_v<float> / 180;
    const float halfWidth = engine::kCanvasWidth / 2, halfHeight = engine::kCanvasHeight / 2;
    const float across = std::clamp((canvasPoint.x - halfWidth) / halfWidth, -1.0f, 1.0f);
    const float up = std::clamp((canvasPoint.y - halfHeight) / halfHeight, -1.0f, 1.0f);
    const float roll = across * kMaxTiltDegrees * kDegrees;
    const float pitch = (45 - up * kMaxTiltDegrees) * kDegrees;  // from lying flat
    // Gravity as the phone's own axes feel it: x to its right, y to its top, z out of the screen.
    return {std::sin(roll), -std::sin(pitch) * std::cos(roll), -std::cos(pitch) * std::cos(roll)};
}

std::optional<engine::Key> KeyOf(SDL_Scancode scancode) {
    switch (scancode) {
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK: return engine::Key::Back;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER: return engine::Key::Return;
        case SDL_SCANCODE_SPACE: return engine::Key::Space;
        case SDL_SCANCODE_BACKSPACE: return engine::Key::Backspace;
        case SDL_SCANCODE_TAB: return engine::Key::Tab;
        case SDL_SCANCODE_UP: return engine::Key::Up;
        case SDL_SCANCODE_DOWN: return engine::Key::Down;
        case SDL_SCANCODE_LEFT: return engine::Key::Left;
        case SDL_SCANCODE_RIGHT: return engine::Key::Right;
        // Developer aids: F3 or the key left of 1 shows the frame stats; the digits test the box.
        case SDL_SCANCODE_F3: return engine::Key::F3;
        case SDL_SCANCODE_GRAVE: return engine::Key::Backquote;
        case SDL_SCANCODE_0: return engine::Key::Digit0;
        case SDL_SCANCODE_H: return engine::Key::H;
        case SDL_SCANCODE_X: return engine::Key::X;
        default:
            if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
                return static_cast<engine::Key>(static_cast<int>(engine::Key::Digit1) + (scancode - SDL_SCANCODE_1));
            return std::nullopt;
    }
}

InputBridge::InputBridge(engine::Engine& engine) : engine_(engine) {
    // SDL starts with text input on; the game types only into a focused field.
    SDL_StopTextInput();
    auto& events = engine::EventSystem::Of(engine);
    keyboard_ = events.keyboardChanged.Subscribe([this](bool shown) { SetTextInput(shown); });
    if (events.KeyboardShown()) SetTextInput(true);
}

void InputBridge::SetTextInput(bool on) {
    textInput_ = on;
    if (on) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

void InputBridge::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    engine_.ApplicationPause(paused);
}

void InputBridge::Tilt(engine::Acceleration acceleration) {
    if (auto* device = engine_.Service<engine::Device>()) device->SetAccelerometer(acceleration);
}

void InputBridge::Pointer(InputEvent::Type type, float x, float y, const CanvasView& window) {
    engine_.GetInput().Push(InputEvent::Pointer(type, window.ToCanvas(x, y)));
}

void InputBridge::Key(const SDL_KeyboardEvent& key) {
    const std::optional<engine::Key> mapped = KeyOf(key.keysym.scancode);
    if (!mapped) return;
    const bool down = key.type == SDL_KEYDOWN;
    // Held keys repeat only where repeating means something: deleting and moving.
    if (down && key.repeat && *mapped != engine::Key::Backspace && *mapped != engine::Key::Left &&
        *mapped != engine::Key::Right && *mapped != engine::Key::Up && *mapped != engine::Key::Down)
        return;
    // While typing, a space is a typed character, not a press of the submit key.
    if (*mapped == engine::Key::Space && textInput_) return;
    // Nor is a typed h a request for the history, or a typed x for a random look.
    if ((*mapped == engine::Key::H || *mapped == engine::Key::X) && textInput_) return;
    engine_.GetInput().Push(InputEvent::KeyPress(down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp, *mapped));
}

bool InputBridge::Handle(const SDL_Event& event, const CanvasView& window) {
    const float w = static_cast<float>(window.ScreenWidth()), h = static_cast<float>(window.ScreenHeight());
    switch (event.type) {
        case SDL_QUIT:
            engine_.ApplicationQuit();
            return false;

        // The mouse, and touches that SDL also reports as the mouse, are taken once: as fingers.
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            mouseDown_ = true;
            Pointer(InputEvent::Type::PointerDown, static_cast<float>(event.button.x), static_cast<float>(event.button.y), window);
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
            mouseDown_ = false;
            Pointer(InputEvent::Type::PointerUp, static_cast<float>(event.button.x), static_cast<float>(event.button.y), window);
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            Tilt(TiltAt(window.ToCanvas(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y))));
            if (!mouseDown_) break;
            Pointer(InputEvent::Type::PointerMove, static_cast<float>(event.motion.x), static_cast<float>(event.motion.y), window);
            break;
        case SDL_FINGERDOWN:
            if (finger_) break;  // one pointer: later fingers are ignored
            finger_ = event.tfinger.fingerId;
            Pointer(InputEvent::Type::PointerDown, event.tfinger.x * w, event.tfinger.y * h, window);
            break;
        case SDL_FINGERUP:
            if (finger_ != event.tfinger.fingerId) break;
            finger_.reset();
            Pointer(InputEvent::Type::PointerUp, event.tfinger.x * w, event.tfinger.y * h, window);
            break;
        case SDL_FINGERMOTION:
            if (finger_ != event.tfinger.fingerId) break;
            Pointer(InputEvent::Type::PointerMove, event.tfinger.x * w, event.tfinger.y * h, window);
            break;

        case SDL_KEYDOWN:
        case SDL_KEYUP: Key(event.key); break;
        case SDL_TEXTINPUT:
            if (textInput_) engine_.GetInput().Push(InputEvent::Typed(event.text.text));
            break;

        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED: engine_.ApplicationFocus(true); break;
                case SDL_WINDOWEVENT_FOCUS_LOST: engine_.ApplicationFocus(false); break;
                case SDL_WINDOWEVENT_MINIMIZED: SetPaused(true); break;
                case SDL_WINDOWEVENT_RESTORED: SetPaused(false); break;
                // The mouse has gone: the phone is held still again.
                case SDL_WINDOWEVENT_LEAVE: Tilt(TiltAt({engine::kCanvasWidth / 2, engine::kCanvasHeight / 2})); break;
                default: break;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND: SetPaused(true); break;
        case SDL_APP_DIDENTERFOREGROUND: SetPaused(false); break;
        default: break;
    }
    return true;
}

}  // namespace app::sdl
