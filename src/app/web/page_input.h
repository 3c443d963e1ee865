// Turns the page's events into the engine's input: the pointer (a finger or the mouse) on the
// canvas, the browser's back action and Escape as the device back key, the keys the game reads,
// text typed on the phone's keyboard, and the page being hidden or shown. The page calls the
// exported story_* functions; this never looks at the UI, taps are routed by the engine.
#pragma once

#include <optional>
#include <string_view>

#include "engine/event.h"
#include "engine/input.h"

namespace engine {
class Engine;
}

namespace app::web {

/// The engine key of a key the page names as the browser's KeyboardEvent.key does ("Escape",
/// "Enter", "ArrowUp", "h", ...) or "BrowserBack" for the back action; nothing for others.
std::optional<engine::Key> KeyNamed(std::string_view name);

class PageInput {
public:
    /// Shows the phone's keyboard (focuses the page's text field) exactly while the engine's
    /// on-screen keyboard is up.
    explicit PageInput(engine::Engine& engine);
    ~PageInput();
    PageInput(const PageInput&) = delete;
    PageInput& operator=(const PageInput&) = delete;

    /// `phase`: 0 down, 1 move, 2 up; x, y in canvas units from the top-left corner.
    void Pointer(int phase, float x, float y);
    void Key(std::string_view name, bool down);
    void Typed(std::string_view text);
    /// The page was hidden (another tab, the phone's home screen) or shown again.
    void Visible(bool visible);

    bool TextInput() const { return textInput_; }
    static PageInput* Current();

private:
    engine::Engine& engine_;
    engine::Connection keyboard_;
    bool textInput_ = false;
    bool paused_ = false;
    bool pointerDown_ = false;
};

}  // namespace app::web
