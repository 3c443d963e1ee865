// A scene with nothing in it, helpers that build canvases and boxes placed by canvas rects, and
// taps and drags fed through the engine's input as a player's finger would.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"

namespace engine::testing_ui {

class UiTest : public ::testing::Test {
protected:
    UiTest() {
        engine.Scenes().Register("S", [](Scene&) {});
        engine.Scenes().LoadScene("S");
        engine.Frame(Engine::kStepSeconds);
    }

    // Objects go while the test's own recorders still exist: their last hooks may raise events.
    void TearDown() override { engine.Scenes().UnloadAll(); }

    Scene& ActiveScene() { return *engine.Scenes().ActiveScene(); }
    EventSystem& Events() { return EventSystem::Of(engine); }

    GameObject& MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        GameObject& o = ActiveScene().CreateObject(name);
        o.AddComponent<Canvas>().sortingOrder = sortingOrder;
        return o;
    }

    /// A child whose rect is `r` in its parent's own units, measured from the parent's corner.
    static GameObject& Box(GameObject& parent, const std::string& name, Rect r) {
        GameObject& o = parent.CreateChild(name);
        auto& t = o.Rect();
        t.anchorMin = t.anchorMax = t.pivot = {0, 0};
        t.anchoredPosition = {r.x, r.y};
        t.sizeDelta = {r.width, r.height};
        return o;
    }

    static Image& ImageBox(GameObject& parent, const std::string& name, Rect r) {
        return Box(parent, name, r).AddComponent<Image>();
    }

    /// A button with an image at `r`; its clicks are counted in `clicks`.
    static Button& CountingButton(GameObject& parent, const std::string& name, Rect r, int& clicks) {
        GameObject& o = Box(parent, name, r);
        o.AddComponent<Image>();
        auto& b = o.AddComponent<Button>();
        b.onClick.Add(&clicks, [&clicks] { ++clicks; });
        return b;
    }

    void Frame() { engine.Frame(Engine::kStepSeconds); }
    void Down(Vec2 p) { engine.GetInput().Push(InputEvent::Pointer(InputEvent::Type::PointerDown, p)); }
    void Move(Vec2 p) { engine.GetInput().Push(InputEvent::Pointer(InputEvent::Type::PointerMove, p)); }
    void Up(Vec2 p) { engine.GetInput().Push(InputEvent::Pointer(InputEvent::Type::PointerUp, p)); }
    void Key(engine::Key key) {
        engine.GetInput().Push(InputEvent::KeyPress(InputEvent::Type::KeyDown, key));
        engine.GetInput().Push(InputEvent::KeyPress(InputEvent::Type::KeyUp, key));
    }
    void Type(const std::string& text) { engine.GetInput().Push(InputEvent::Typed(text)); }

    /// Pointer down one frame, up the next, at the same place.
    void Tap(Vec2 p) {
        Down(p);
        Frame();
        Up(p);
        Frame();
    }
    /// Down at `from`, held while moving to `to` over a few frames, up at `to`.
    void Drag(Vec2 from, Vec2 to, int steps = 4) {
        Down(from);
        Frame();
        for (int i = 1; i <= steps; ++i) {
            Move(Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
            Frame();
        }
        Up(to);
        Frame();
    }

    Engine engine;
};

}  // namespace engine::testing_ui
