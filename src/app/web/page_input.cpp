/*
 * The page calls the exported functions at the end, which convert their C arguments and forward to
 * the current PageInput, or do nothing when there is none. That object filters the events and
 * pushes the rest into the engine's input queue; hiding and showing go to the engine directly. The
 * engine's keyboard signal runs the other way: it opens or closes the phone's keyboard and sets
 * textInput_, which decides whether keys or typed text get through.
 */
#include "app/web/page_input.h"

#include <emscripten.h>

#include <string>

#include "engine/engine.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_layout.h"

EM_JS(void, story_show_keyboard, (int shown), { StoryPage.showKeyboard(shown != 0); });

namespace app::web {
namespace {

PageInput* current = nullptr;

}  // namespace

std::optional<engine::Key> KeyNamed(std::string_view name) {
    using engine::Key;
    if (name == "Escape" || name == "BrowserBack" || name == "GoBack") return Key::Back;
    if (name == "Enter") return Key::Return;
    if (name == " ") return Key::Space;
    if (name == "Backspace") return Key::Backspace;
    if (name == "Tab") return Key::Tab;
    if (name == "ArrowUp") return Key::Up;
    if (name == "ArrowDown") return Key::Down;
    if (name == "ArrowLeft") return Key::Left;
    if (name == "ArrowRight") return Key::Right;
    // The browser names the character, so Shift or Caps Lock turns h into H.
    if (name == "h" || name == "H") return Key::H;
    // Developer aids, as on the desktop: F3 or ` shows the frame stats, the digits test the box.
    if (name == "F3") return Key::F3;
    if (name == "`") return Key::Backquote;
    // Needs the engine's digit keys to be consecutive: "7" becomes Digit0 + 7. Key's range test on
    // digits depends on the same order.
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
        return static_cast<Key>(static_cast<int>(Key::Digit0) + (name[0] - '0'));
    return std::nullopt;
}

PageInput::PageInput(engine::Engine& engine) : engine_(engine) {
    current = this;
    auto& events = engine::EventSystem::Of(engine);
    keyboard_ = events.keyboardChanged.Subscribe([this](bool shown) {
        textInput_ = shown;
        story_show_keyboard(shown ? 1 : 0);
    });
    // The signal reports only later changes, so a keyboard already up at construction is handled
    // here.
    if (events.KeyboardShown()) {
        textInput_ = true;
        story_show_keyboard(1);
    }
}

PageInput::~PageInput() {
    // A newer instance may have taken over; destroying an older one must not cut it off.
    if (current == this) current = nullptr;
}

PageInput* PageInput::Current() { return current; }

void PageInput::Pointer(int phase, float x, float y) {
    using Type = engine::InputEvent::Type;
    const engine::Vec2 at{x, engine::kCanvasHeight - y};
    if (phase == 0) {
        pointerDown_ = true;
        engine_.GetInput().Push(engine::InputEvent::Pointer(Type::PointerDown, at));
    } else if (phase == 1) {
        // Moves count only during a press, so a mouse hovering over the canvas sends nothing.
        if (pointerDown_) engine_.GetInput().Push(engine::InputEvent::Pointer(Type::PointerMove, at));
    } else if (pointerDown_) {
        // Any phase other than 0 or 1 lands here as a release. Clearing the flag means a repeated
        // release, or one whose press was not seen, is not pushed.
        pointerDown_ = false;
        engine_.GetInput().Push(engine::InputEvent::Pointer(Type::PointerUp, at));
    }
}

void PageInput::Key(std::string_view name, bool down) {
    const std::optional<engine::Key> key = KeyNamed(name);
    if (!key) return;
    // While typing, a space, an h or a digit is a typed character, not a press of the submit key, the
    // history key or a developer aid.
    if (textInput_ && (*key == engine::Key::Space || *key == engine::Key::H)) return;
    if (textInput_ && *key >= engine::Key::Digit0 && *key <= engine::Key::Digit9) return;
    using Type = engine::InputEvent::Type;
    engine_.GetInput().Push(engine::InputEvent::KeyPress(down ? Type::KeyDown : Type::KeyUp, *key));
}

void PageInput::Typed(std::string_view text) {
    // Text arriving while the engine's keyboard is down is dropped, the reverse of the key filter
    // above.
    if (textInput_ && !text.empty()) engine_.GetInput().Push(engine::InputEvent::Typed(std::string(text)));
}

void PageInput::Visible(bool visible) {
    engine_.ApplicationFocus(visible);
    // Focus is passed on at each call, but pause only on a change: a first call with true finds
    // paused_ already false and returns, and hiding twice pauses once.
    if (paused_ == !visible) return;
    paused_ = !visible;
    engine_.ApplicationPause(paused_);
}

}  // namespace app::web

extern "C" {

// C linkage and KEEPALIVE keep these names exported and unmangled for the page's script, though no
// C++ code calls them.
EMSCRIPTEN_KEEPALIVE void story_pointer(int phase, float x, float y) {
    if (auto* input = app::web::PageInput::Current()) input->Pointer(phase, x, y);
}
EMSCRIPTEN_KEEPALIVE void story_key(const char* name, int down) {
    if (auto* input = app::web::PageInput::Current()) input->Key(name ? name : "", down != 0);
}
EMSCRIPTEN_KEEPALIVE void story_typed(const char* text) {
    if (auto* input = app::web::PageInput::Current()) input->Typed(text ? text : "");
}
EMSCRIPTEN_KEEPALIVE void story_visible(int visible) {
    if (auto* input = app::web::PageInput::Current()) input->Visible(visible != 0);
}

}  // extern "C"
