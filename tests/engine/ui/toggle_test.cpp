// Toggles on their own and in groups: one on at a time, graphic shown while on.
#include "engine/ui/toggle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/rect_layout.h"
#include "ui_fixture.h"

namespace engine {
namespace {

// Builds toggles on one canvas, alone or sharing a group, and checks their state, their graphic
// and the order of their events after taps and calls. Each toggle's handler appends its name with
// + or - to one shared list, so a test can see which toggle changed first. A frame runs after
// setup and before the first check or tap, which is also when a group settles its starting state.
class ToggleTest : public testing_ui::UiTest {
protected:
    ToggleTest() : canvas(MakeCanvas()) {}

    Toggle& MakeToggle(const std::string& name, float x, ToggleGroup* group, bool on = false) {
        GameObject& o = Box(canvas, name, {x, 100, 100, 100});
        o.AddComponent<Image>();
        auto& t = o.AddComponent<Toggle>();
        // Set before the handler is added, so the starting state records no event.
        t.isOn = on;
        t.group = group;
        t.graphic = &Box(o, "Checkmark", {0, 0, 100, 100}).AddComponent<Image>();
        // The name is copied into the handler, since the argument may be a temporary that is gone
        // when a tap raises the event.
        t.onValueChanged.Add(this, [this, name](bool v) { events.push_back(name + (v ? "+" : "-")); });
        return t;
    }
    static Vec2 At(const Toggle& t) { return ScreenRect(t.gameObject()).Center(); }

    GameObject& canvas;
    std::vector<std::string> events;
};

TEST_F(ToggleTest, TapFlipsAToggleAndItsGraphic) {
    Toggle& music = MakeToggle("music", 100, nullptr, true);
    Frame();
    EXPECT_TRUE(music.graphic->Enabled());
    Tap(At(music));
    EXPECT_FALSE(music.IsOn());
    EXPECT_FALSE(music.graphic->Enabled());
    Tap(At(music));
    EXPECT_TRUE(music.IsOn());
    EXPECT_EQ(events, (std::vector<std::string>{"music-", "music+"}));
}

TEST_F(ToggleTest, GroupKeepsOneOn) {
    auto& group = canvas.AddComponent<ToggleGroup>();
    Toggle& a = MakeToggle("a", 100, &group, true);
    Toggle& b = MakeToggle("b", 300, &group);
    Toggle& c = MakeToggle("c", 500, &group);
    Frame();

    Tap(At(b));
    EXPECT_EQ(events, (std::vector<std::string>{"a-", "b+"}));  // the others go off before it is told
    EXPECT_FALSE(a.IsOn());
    EXPECT_TRUE(b.IsOn());
    EXPECT_FALSE(a.graphic->Enabled());

    events.clear();
    Tap(At(b));  // tapping the one that is on keeps it on
    EXPECT_TRUE(b.IsOn());
    EXPECT_TRUE(events.empty());

    // Turning a toggle on from code also switches off the rest of the group: b was on, and only c
    // remains.
    c.SetIsOn(true);
    EXPECT_EQ(group.ActiveToggles(), std::vector<Toggle*>{&c});

    group.allowSwitchOff = true;
    Tap(At(c));
    EXPECT_FALSE(group.AnyTogglesOn());
}

TEST_F(ToggleTest, GroupStartsWithExactlyOneOn) {
    auto& none = canvas.AddComponent<ToggleGroup>();
    Toggle& first = MakeToggle("first", 100, &none);
    MakeToggle("second", 300, &none);
    // The second group needs an object of its own, yet its toggles still sit on the canvas: the
    // group pointer decides membership, not the parent.
    GameObject& other = Box(canvas, "other", {0, 0, 10, 10});
    auto& many = other.AddComponent<ToggleGroup>();
    Toggle& x = MakeToggle("x", 500, &many, true);
    Toggle& y = MakeToggle("y", 700, &many, true);
    // With none on, the first toggle is switched on; with both x and y on, x stays and y goes off.
    Frame();  // the groups' first frame
    EXPECT_TRUE(first.IsOn());
    EXPECT_TRUE(x.IsOn());
    EXPECT_FALSE(y.IsOn());
}

}  // namespace
}  // namespace engine
