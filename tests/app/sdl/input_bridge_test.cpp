// SDL events reach the engine as a player's input: pointers in canvas coordinates with the
// letterbox undone, the keys the game reads, typed text only while the keyboard is shown, and
// focus, minimising and closing the window as application events.
#include "app/sdl/input_bridge.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/device.h"
#include "engine/engine.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_fixture.h"
#include "ui/scene_state_parallax.h"

namespace app::sdl {
namespace {

// Writes down the application hooks it hears, in order.
class AppEvents final : public engine::Component {
public:
    std::vector<std::string>* heard = nullptr;
    void OnApplicationPause(bool paused) override { heard->push_back(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { heard->push_back(focused ? "focus" : "blur"); }
    void OnApplicationQuit() override { heard->push_back("quit"); }
};

SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event KeyEvent(Uint32 type, SDL_Scancode scancode, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.type = type;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.scancode = scancode;
    return e;
}

SDL_Event Typed(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, text, sizeof e.text.text - 1);
    return e;
}

SDL_Event Window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

class InputBridgeTest : public engine::testing_ui::UiTest {
protected:
    engine::Input& In() { return engine.GetInput(); }
    // A 1000x960 window: the canvas is drawn at half size, 230 pixels in from the left.
    const CanvasView window_ = CanvasView::Fit(1000, 960);
    InputBridge bridge_{engine};
};

TEST_F(InputBridgeTest, MouseAndFingerLandOnTheCanvasWithTheLetterboxUndone) {
    bridge_.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 230 + 270, 480), window_);
    Frame();
    EXPECT_TRUE(In().PointerDown());
    EXPECT_EQ(In().PointerPosition(), (engine::Vec2{540, 960}));

    bridge_.Handle(Mouse(SDL_MOUSEMOTION, 230, 960), window_);
    bridge_.Handle(Mouse(SDL_MOUSEBUTTONUP, 230, 960), window_);
    Frame();
    EXPECT_TRUE(In().PointerUp());
    EXPECT_EQ(In().PointerPosition(), (engine::Vec2{0, 0}));

    // SDL reports a touch twice, as a finger and as the mouse: it is taken once.
    bridge_.Handle(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f), window_);
    bridge_.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID), window_);
    bridge_.Handle(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f), window_);  // a second finger moves nothing
    Frame();
    EXPECT_TRUE(In().PointerDown());
    EXPECT_EQ(In().PointerPosition(), (engine::Vec2{540, 1440}));
    bridge_.Handle(Finger(SDL_FINGERUP, 8, 0.9f, 0.9f), window_);
    Frame();
    EXPECT_FALSE(In().PointerUp());
    bridge_.Handle(Finger(SDL_FINGERUP, 7, 0.5f, 0.25f), window_);
    Frame();
    EXPECT_TRUE(In().PointerUp());
}

TEST_F(InputBridgeTest, KeysTheGameReadsAndTextOnlyWhileTheKeyboardIsShown) {
    struct KeyCase {
        SDL_Scancode scancode;
        engine::Key key;
    };
    for (KeyCase c : {KeyCase{SDL_SCANCODE_ESCAPE, engine::Key::Back}, KeyCase{SDL_SCANCODE_AC_BACK, engine::Key::Back},
                      KeyCase{SDL_SCANCODE_RETURN, engine::Key::Return}, KeyCase{SDL_SCANCODE_SPACE, engine::Key::Space},
                      KeyCase{SDL_SCANCODE_BACKSPACE, engine::Key::Backspace}, KeyCase{SDL_SCANCODE_LEFT, engine::Key::Left}}) {
        bridge_.Handle(KeyEvent(SDL_KEYDOWN, c.scancode), window_);
        Frame();
        EXPECT_TRUE(In().GetKeyDown(c.key)) << SDL_GetScancodeName(c.scancode);
        bridge_.Handle(KeyEvent(SDL_KEYUP, c.scancode), window_);
        Frame();
        EXPECT_FALSE(In().GetKey(c.key));
    }
    EXPECT_FALSE(KeyOf(SDL_SCANCODE_A));

    // A held back key is one press; a held backspace keeps deleting.
    bridge_.Handle(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, true), window_);
    bridge_.Handle(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE, true), window_);
    Frame();
    EXPECT_FALSE(In().BackKeyDown());
    EXPECT_TRUE(In().GetKeyDown(engine::Key::Backspace));

    bridge_.Handle(Typed("ignored"), window_);
    Frame();
    EXPECT_EQ(In().TextTyped(), "");

    engine::EventSystem::Of(engine).keyboardChanged.Raise(true);
    EXPECT_TRUE(bridge_.TextInput());
    bridge_.Handle(Typed("Zoë "), window_);
    bridge_.Handle(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_SPACE), window_);  // the typed space, not a submit
    Frame();
    EXPECT_EQ(In().TextTyped(), "Zoë ");
    EXPECT_FALSE(In().GetKeyDown(engine::Key::Space));
    engine::EventSystem::Of(engine).keyboardChanged.Raise(false);
    EXPECT_FALSE(bridge_.TextInput());
}

TEST_F(InputBridgeTest, WindowEventsBecomeApplicationEventsAndClosingQuits) {
    std::vector<std::string> heard;
    ActiveScene().CreateObject("listener").AddComponent<AppEvents>().heard = &heard;
    Frame();

    EXPECT_TRUE(bridge_.Handle(Window(SDL_WINDOWEVENT_FOCUS_LOST), window_));
    bridge_.Handle(Window(SDL_WINDOWEVENT_MINIMIZED), window_);
    EXPECT_TRUE(bridge_.Paused());
    bridge_.Handle(Window(SDL_WINDOWEVENT_MINIMIZED), window_);  // already paused: once
    bridge_.Handle(Window(SDL_WINDOWEVENT_RESTORED), window_);
    bridge_.Handle(Window(SDL_WINDOWEVENT_RESTORED), window_);  // restored from maximised: nothing
    bridge_.Handle(Window(SDL_WINDOWEVENT_FOCUS_GAINED), window_);
    EXPECT_FALSE(bridge_.Paused());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(bridge_.Handle(quit, window_));
    EXPECT_EQ(heard, (std::vector<std::string>{"blur", "pause", "resume", "focus", "quit"}));
}

// Where a desktop mouse stands, the background leans: the middle is the reading posture (no
// offset), the right edge rolls the phone right, the top lays it flatter.
TEST_F(InputBridgeTest, TheMouseTiltsTheDeviceAndLeavingTheWindowHoldsItStill) {
    auto device = std::make_shared<engine::HeadlessDevice>();
    engine.SetService<engine::Device>(device);
    const auto offset = [&] {
        const engine::Acceleration a = device->Accelerometer();
        return game::Parallax::OffsetFor({a.x, a.y, a.z}, {1, 1}, 1);
    };
    const auto length = [](engine::Acceleration a) { return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z); };
    EXPECT_EQ(length(device->Accelerometer()), 0);  // nothing moved yet: no tilt at all

    bridge_.Handle(Mouse(SDL_MOUSEMOTION, 230 + 270, 480, 0), window_);  // the canvas centre, no button
    EXPECT_NEAR(offset().x, 0, 1e-6);
    EXPECT_NEAR(offset().y, 0, 1e-6);
    EXPECT_NEAR(length(device->Accelerometer()), 1, 1e-5);  // one g, only leaning

    const float edge = std::sin(kMaxTiltDegrees * 3.14159265f / 180);
    bridge_.Handle(Mouse(SDL_MOUSEMOTION, 230 + 540 + 200, 480, 0), window_);  // beyond the right edge
    EXPECT_NEAR(offset().x, edge, 1e-5);
    EXPECT_NEAR(offset().y, 0, 1e-5);
    bridge_.Handle(Mouse(SDL_MOUSEMOTION, 230 + 270, 0, 0), window_);  // the top
    EXPECT_NEAR(offset().x, 0, 1e-5);
    EXPECT_NEAR(offset().y, edge, 1e-5);
    bridge_.Handle(Mouse(SDL_MOUSEMOTION, 230 + 270, 960, 0), window_);  // the bottom
    EXPECT_NEAR(offset().y, -edge, 1e-5);
    Frame();
    EXPECT_FALSE(In().PointerDown());  // moving without a button taps nothing

    bridge_.Handle(Mouse(SDL_MOUSEMOTION, 0, 0, SDL_TOUCH_MOUSEID), window_);  // a finger is no tilt
    EXPECT_NEAR(offset().y, -edge, 1e-5);
    bridge_.Handle(Window(SDL_WINDOWEVENT_LEAVE), window_);
    EXPECT_NEAR(offset().x, 0, 1e-6);
    EXPECT_NEAR(offset().y, 0, 1e-6);
}

}  // namespace
}  // namespace app::sdl
