// The frame-stats overlay: off until its key, the same switch in every scene of a run, numbers
// that follow a stepped clock, and no taps taken from the game under it.
#include "ui/dev_frame_stats.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"

namespace game {
namespace {

using engine::InputEvent;
using engine::Key;

// Runs the frame-stats overlay in a bare engine with two registered scenes, each of which adds its
// own overlay when it loads. Tests push keys, pointer events and frames of chosen length, then
// read the overlay's panel, text and smoothed time. The on/off switch is shared by the overlays,
// while panel and text belong to one of them. Each test expects the switch to be off at first,
// though some end with it on.
class FrameStats : public testing::Test {
protected:
    void SetUp() override {
        engine::log::SetEcho(false);
        engine_ = std::make_unique<engine::Engine>();
        engine::EventSystem::Of(*engine_);
        for (const char* name : {"First", "Second"})
            engine_->Scenes().Register(name, [](engine::Scene& scene) { AddDevFrameStats(scene); });
        Load("First");
    }
    void TearDown() override {
        engine_.reset();
        engine::log::SetEcho(true);
    }

    void Load(const char* scene) {
        engine_->Scenes().LoadScene(scene);
        Step();
    }
    void Step(double seconds = engine::Engine::kStepSeconds) { engine_->Frame(seconds); }
    // Down and up go in on separate frames, so every press also advances the clock by two default
    // steps, which the overlay may measure.
    void Press(Key key) {
        engine_->GetInput().Push(InputEvent::KeyPress(InputEvent::Type::KeyDown, key));
        Step();
        engine_->GetInput().Push(InputEvent::KeyPress(InputEvent::Type::KeyUp, key));
        Step();
    }
    // Needs an overlay in the loaded scene, as the result is dereferenced unchecked. With several
    // overlays it gives just one, so such a test walks through them all itself.
    DevFrameStats& Stats() { return *engine_->FindObjectOfType<DevFrameStats>(); }
    bool PanelShown() { return Stats().panel->ActiveSelf(); }
    std::string Shown() { return Stats().text->text; }

    std::unique_ptr<engine::Engine> engine_;
};

TEST_F(FrameStats, IsOffByDefaultAndLeavesItsTextAloneWhileOff) {
    for (int i = 0; i < 30; ++i) Step(1.0 / 30);
    EXPECT_FALSE(DevFrameStats::Shown());
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(Shown(), "-- ms  -- fps");
    EXPECT_EQ(Stats().SmoothedFrameSeconds(), 0);
}

TEST_F(FrameStats, F3AndBackquoteSwitchItForEverySceneOfTheRun) {
    Press(Key::F3);
    EXPECT_TRUE(PanelShown());
    Load("Second");
    EXPECT_TRUE(PanelShown()) << "a new scene's overlay follows the switch";
    Press(Key::Backquote);
    EXPECT_FALSE(PanelShown());
    Press(Key::Return);  // the game's keys are not its keys
    EXPECT_FALSE(PanelShown());
}

TEST_F(FrameStats, ABackquoteTypedIntoAFieldIsNotASwitch) {
    auto& field = engine_->Scenes().ActiveScene()->CreateObject("NameInput").AddComponent<engine::InputField>();
    Step();
    field.ActivateInputField();
    ASSERT_TRUE(engine::EventSystem::Of(*engine_).KeyboardShown());
    Press(Key::Backquote);
    EXPECT_FALSE(PanelShown());
    // F3 types no character, yet it is ignored too: what counts is that the field has the
    // keyboard, not which key it is.
    Press(Key::F3);
    EXPECT_FALSE(PanelShown());
}

TEST_F(FrameStats, TwoOverlaysInOneFrameSwitchOnce) {
    AddDevFrameStats(*engine_->Scenes().ActiveScene());
    Step();
    // If each overlay flipped the shared switch for the same key press, the second would undo the
    // first and leave both panels hidden.
    Press(Key::F3);
    EXPECT_TRUE(DevFrameStats::Shown());
    for (DevFrameStats* stats : engine_->FindObjectsOfType<DevFrameStats>()) EXPECT_TRUE(stats->panel->ActiveSelf());
}

TEST_F(FrameStats, NumbersFollowTheSteppedClock) {
    Press(Key::F3);
    EXPECT_EQ(Shown(), "-- ms  -- fps");
    for (int i = 0; i < 90; ++i) Step(1.0 / 30);
    EXPECT_EQ(Shown(), "33.3 ms  30 fps");
    // A hitch moves the smoothed time by a tenth of its excess, and shows at once.
    Step(0.25);
    EXPECT_NEAR(Stats().SmoothedFrameSeconds(), 1.0 / 30 + 0.1 * (0.25 - 1.0 / 30), 1e-5);
    // 33.3 ms plus a tenth of the 216.7 ms excess gives 55.0 ms, and 1 / 0.055 is 18.2, shown as
    // 18 fps.
    EXPECT_EQ(Shown(), "55.0 ms  18 fps");
    // Each frame leaves nine tenths of the remaining difference, so after 120 frames the 38.3 ms
    // left by the hitch has shrunk far below the one decimal shown.
    for (int i = 0; i < 120; ++i) Step(1.0 / 60);
    EXPECT_EQ(Shown(), "16.7 ms  60 fps");
    // Switched off and on again, it measures afresh instead of showing what it had.
    Press(Key::F3);
    Press(Key::F3);
    EXPECT_EQ(Shown(), "-- ms  -- fps");
    // The first frame after switching on is taken whole. Blending it into zero by a tenth would
    // give 1/600 instead. The text still shows dashes, so it trails the measurement.
    EXPECT_DOUBLE_EQ(Stats().SmoothedFrameSeconds(), 1.0 / 60);
}

TEST(FrameStatsFormat, ReadsAsMillisecondsAndFramesPerSecond) {
    EXPECT_EQ(DevFrameStats::Format(1.0 / 60), "16.7 ms  60 fps");
    EXPECT_EQ(DevFrameStats::Format(0.1), "100.0 ms  10 fps");
    // Zero means nothing measured yet; it reads as dashes instead of being divided into a frame
    // rate.
    EXPECT_EQ(DevFrameStats::Format(0), "-- ms  -- fps");
}

TEST_F(FrameStats, TakesNoTapFromTheButtonUnderIt) {
    auto& ui = engine_->Scenes().ActiveScene()->CreateObject("UI");
    ui.AddComponent<engine::Canvas>();
    auto& corner = ui.CreateChild("CornerButton");
    // Anchored and pivoted at the top centre, the button hangs down from the screen's upper edge,
    // 200 to each side of the middle.
    corner.Rect().anchorMin = corner.Rect().anchorMax = corner.Rect().pivot = {0.5f, 1};
    corner.Rect().sizeDelta = {400, 200};
    corner.AddComponent<engine::Image>();
    auto& button = corner.AddComponent<engine::Button>();
    int clicks = 0;
    button.onClick.Add(&button, [&clicks] { ++clicks; });
    Press(Key::F3);
    ASSERT_TRUE(PanelShown());

    // Only 20 below the top edge at 1920, so the point lies within the button's 200 of height.
    const engine::Vec2 underTheOverlay{540, 1920 - 20};
    engine_->GetInput().Push(InputEvent::Pointer(InputEvent::Type::PointerDown, underTheOverlay));
    Step();
    engine_->GetInput().Push(InputEvent::Pointer(InputEvent::Type::PointerUp, underTheOverlay));
    Step();
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace game
