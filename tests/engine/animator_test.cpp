// Animators: triggers start clips, clips write values over time, events fire once per pass.
#include "engine/animator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/alpha_target.h"
#include "engine/engine.h"
#include "engine/log.h"

namespace {

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::Animator;
using engine::Ease;
using engine::Engine;
using engine::GameObject;
using engine::Vec2;

// Gives the Alpha tracks something to write to. Only the Window child gets one, so an Alpha track
// aimed at the panel itself finds no target.
struct FakeAlpha : engine::Cloneable<FakeAlpha>, engine::AlphaTarget {
    float alpha = 1;
    float Alpha() const override { return alpha; }
    void SetAlpha(float a) override { alpha = a; }
};

// A panel: hides itself when its out clip ends, as panels do.
struct PanelEvents : engine::Cloneable<PanelEvents>, engine::AnimationEventReceiver {
    // Keeps names in order of arrival, so the tests can check how often an event fired as well as
    // that it fired.
    std::vector<std::string> events;
    bool OnAnimationEvent(const char* name) override {
        events.emplace_back(name);
        // Runs inside the animator's own event dispatch, so the panel goes inactive while the clip
        // that sent the event is still being stepped. The name is stored first, so the event is on
        // record by then.
        if (events.back() == "OnPanelOutAnimComplete") gameObject().SetActive(false);
        return true;
    }
};

// The tracks end at different times on purpose: at 0.25 s the fade is complete while the slide is
// only half done. The single Active key holds 1 for the whole clip, which brings back a window
// that PanelOut switched off. The event sits exactly on the clip's end.
AnimationClip PanelIn() {
    return {"PanelIn", 0.5, false,
            {{"Window", AnimatedProperty::AnchoredPosition, {{0, {0, -200}}, {0.5, {0, 0}, Ease::OutQuad}}},
             {"Window", AnimatedProperty::Alpha, {{0, {0}}, {0.25, {1}}}},
             {"Window", AnimatedProperty::Active, {{0, {1}}}}},
            {{0.5, "OnPanelInComplete"}}};
}

// The empty path addresses the animator's own object, so the scale lands on the panel while the
// other two tracks act on Window. Active drops to 0 only at the last key, which keeps the window
// visible during the fade.
AnimationClip PanelOut() {
    return {"PanelOut", 0.4, false,
            {{"Window", AnimatedProperty::Alpha, {{0, {1}}, {0.4, {0}}}},
             {"Window", AnimatedProperty::Active, {{0, {1}}, {0.4, {0}}}},
             {"", AnimatedProperty::LocalScale, {{0, {1, 1, 1}}, {0.4, {0.5f, 0.5f, 1}, Ease::InBack}}}},
            {{0.4, "OnPanelOutAnimComplete"}}};
}

class AnimatorTest : public testing::Test {
protected:
    // The starting values 0.3 and {7, 7} match no key in either clip, so a test can tell a
    // restored value from one that a clip left behind.
    void SetUp() override {
        panel = &engine.Scenes().Persistent().CreateObject("Panel");
        window = &panel->CreateChild("Window");
        alpha = &window->AddComponent<FakeAlpha>();
        alpha->alpha = 0.3f;
        window->Rect().anchoredPosition = {7, 7};
        receiver = &panel->AddComponent<PanelEvents>();
        animator = &panel->AddComponent<Animator>();
        animator->AddClip(PanelIn());
        animator->AddClip(PanelOut());
        // Without tracks or events the default clip changes nothing, so values seen while it plays
        // come from elsewhere.
        animator->AddClip({"Idle", 1.0, true, {}, {}});
        animator->AddTransition("in", "PanelIn");
        animator->AddTransition("out", "PanelOut");
        animator->SetDefaultClip("Idle");
        finished = animator->onClipFinished.Subscribe([this](std::string clip) { finishedClips.push_back(clip); });
    }
    // Members are destroyed in reverse order: the connection goes first, then the list its
    // callback fills, and the engine last. The raw pointers refer to objects that the engine's
    // scene holds; the fixture never deletes them.
    Engine engine;
    GameObject* panel = nullptr;
    GameObject* window = nullptr;
    FakeAlpha* alpha = nullptr;
    PanelEvents* receiver = nullptr;
    Animator* animator = nullptr;
    std::vector<std::string> finishedClips;
    engine::Connection finished;
};

TEST_F(AnimatorTest, TriggerPlaysItsClipAndTheEndEventFiresOnceEvenOverALongFrame) {
    EXPECT_EQ(animator->CurrentClip(), "Idle");
    animator->SetTrigger("in");
    engine.Frame(0.1);  // the clip starts and shows its first values
    EXPECT_EQ(animator->CurrentClip(), "PanelIn");
    EXPECT_EQ(animator->CurrentTime(), 0);
    EXPECT_EQ(window->Rect().anchoredPosition, (Vec2{0, -200}));
    EXPECT_EQ(alpha->alpha, 0);
    EXPECT_FALSE(animator->IsTriggerSet("in"));

    // The starting frame left the time at 0, so this one reaches 0.25 of 0.5 s. Out-quad gives 1 -
    // 0.5 * 0.5 = 0.75, and -200 + 0.75 * 200 = -50.
    engine.Frame(0.25);
    EXPECT_FLOAT_EQ(window->Rect().anchoredPosition.y, -50);  // out-quad at half way
    EXPECT_EQ(alpha->alpha, 1);
    EXPECT_TRUE(receiver->events.empty());

    engine.Frame(0.25);
    EXPECT_EQ(window->Rect().anchoredPosition, (Vec2{0, 0}));
    EXPECT_EQ(receiver->events, std::vector<std::string>{"OnPanelInComplete"});
    EXPECT_EQ(finishedClips, std::vector<std::string>{"PanelIn"});
    EXPECT_FALSE(animator->IsPlaying());
    // A finished clip that does not loop stays at its end, so more time must not send its end
    // event again.
    engine.Frame(1.0);
    EXPECT_EQ(receiver->events.size(), 1u);

    animator->SetTrigger("out");
    engine.Frame(Engine::kStepSeconds);
    engine.Frame(10.0);  // one frame far past the end
    EXPECT_EQ(receiver->events, (std::vector<std::string>{"OnPanelInComplete", "OnPanelOutAnimComplete"}));
    EXPECT_EQ(alpha->alpha, 0);
    EXPECT_FALSE(window->ActiveSelf());
    EXPECT_EQ(panel->Rect().localScale.x, 0.5f);
    EXPECT_FALSE(panel->ActiveSelf());  // the receiver hid the panel from the end event
    engine.Frame(1.0);
    EXPECT_EQ(receiver->events.size(), 2u);

    // No frame runs before the check: activation itself leaves the finished PanelOut and returns
    // to Idle.
    panel->SetActive(true);  // showing the panel again starts from the default clip
    EXPECT_EQ(animator->CurrentClip(), "Idle");
}

TEST_F(AnimatorTest, ALoopingClipFiresItsEventsOncePerPass) {
    std::vector<std::string> beats;
    animator->AddClip({"Pulse", 1.0, true, {}, {{0.5, "beat"}, {1.0, "end"}}});
    // A handler does not consume the event: both the handler and the receiver get each "beat".
    animator->SetEventHandler("beat", [&] { beats.push_back("beat"); });
    animator->Play("Pulse");
    engine.Frame(0.1);  // played between frames: this frame counts
    EXPECT_TRUE(receiver->events.empty());
    // From 0.1 s to 3.25 s the beats fall at 0.5, 1.5 and 2.5 and the ends at 1, 2 and 3, so each
    // fires three times. The next beat, at 3.5, is not reached.
    engine.Frame(3.15);  // on to 3.25 s in one long frame: three whole passes
    EXPECT_EQ(beats.size(), 3u);
    EXPECT_EQ(std::count(receiver->events.begin(), receiver->events.end(), "end"), 3);
    EXPECT_EQ(std::count(receiver->events.begin(), receiver->events.end(), "beat"), 3);  // receivers hear it too
    EXPECT_NEAR(animator->CurrentTime(), 0.25, 1e-9);
    EXPECT_TRUE(animator->IsPlaying());
    // A loop wraps round instead of ending, so it never reports itself finished.
    EXPECT_TRUE(finishedClips.empty());
}

TEST_F(AnimatorTest, TriggersWaitForTheirTransitionAndAreTakenOneAStepOldestFirst) {
    // The oldest trigger has no transition. It must not block the two behind it, which are taken
    // one per frame, and "out" interrupts PanelIn long before its end.
    animator->SetTrigger("nothing bound");
    animator->SetTrigger("in");
    animator->SetTrigger("out");
    engine.Frame(Engine::kStepSeconds);
    EXPECT_EQ(animator->CurrentClip(), "PanelIn");
    engine.Frame(Engine::kStepSeconds);
    EXPECT_EQ(animator->CurrentClip(), "PanelOut");
    engine.Frame(1.0);
    EXPECT_TRUE(animator->IsTriggerSet("nothing bound"));  // stays set until used or reset
    animator->ResetTrigger("nothing bound");
    EXPECT_FALSE(animator->IsTriggerSet("nothing bound"));

    // A trigger set on a hidden panel plays once the panel is shown.
    panel->SetActive(false);
    // Setting a trigger on an inactive panel only stores it. It has to survive both the idle frame
    // and the return to the default clip on activation.
    animator->SetTrigger("in");
    engine.Frame(1.0);
    EXPECT_TRUE(animator->IsTriggerSet("in"));
    panel->SetActive(true);
    engine.Frame(Engine::kStepSeconds);
    EXPECT_EQ(animator->CurrentClip(), "PanelIn");
    // PanelOut had switched the window off; the first values of PanelIn switch it on again.
    EXPECT_TRUE(window->ActiveSelf());
}

TEST_F(AnimatorTest, RebindRestoresWhatTheClipsChangedAndReturnsToTheDefault) {
    // Running both clips to their end changes each animated property: PanelIn moves the window,
    // and PanelOut fades it, switches it off and scales the panel.
    animator->Play("PanelIn");
    engine.Frame(Engine::kStepSeconds);
    engine.Frame(1.0);
    animator->Play("PanelOut");
    engine.Frame(Engine::kStepSeconds);
    engine.Frame(1.0);
    ASSERT_FALSE(window->ActiveSelf());
    ASSERT_FALSE(panel->ActiveSelf());

    // The receiver hid the panel, not a clip track, so the test shows it again itself before
    // rebinding.
    panel->SetActive(true);
    animator->SetTrigger("nothing bound");
    // The checks follow without a frame between, so Rebind must restore the values at once. It
    // also drops pending triggers.
    animator->Rebind();
    EXPECT_EQ(window->Rect().anchoredPosition, (Vec2{7, 7}));
    EXPECT_EQ(alpha->alpha, 0.3f);
    EXPECT_TRUE(window->ActiveSelf());
    EXPECT_EQ(panel->Rect().localScale.x, 1.0f);
    EXPECT_EQ(animator->CurrentClip(), "Idle");
    EXPECT_FALSE(animator->IsTriggerSet("nothing bound"));
}

TEST_F(AnimatorTest, MistakesInAClipAreReportedOnceAndPlayGoesOn) {
    animator->AddClip({"Broken", 0.2, true,
                       {{"Missing/Child", AnimatedProperty::Alpha, {{0, {0}}}},
                        {"", AnimatedProperty::Alpha, {{0, {0}}}}},  // the panel itself has no opacity
                       {{0.1, "Unheard"}}});
    // This receiver returns true for any name, so "Unheard" would count as heard while it exists.
    engine.Destroy(*receiver);
    engine.Frame(Engine::kStepSeconds);
    engine::log::Capture capture;
    animator->Play("Broken");
    animator->Play("NoSuchClip");
    engine.Frame(Engine::kStepSeconds);
    // 1.0 s over a 0.2 s loop meets the same mistakes on each pass, yet each may be logged only
    // once.
    engine.Frame(1.0);  // five passes
    EXPECT_EQ(capture.Count(engine::log::Level::Error, "Missing/Child"), 1u);
    EXPECT_EQ(capture.Count(engine::log::Level::Error, "nothing to fade"), 1u);
    EXPECT_EQ(capture.Count(engine::log::Level::Warning, "\"Unheard\""), 1u);
    EXPECT_EQ(capture.Count(engine::log::Level::Error, "NoSuchClip"), 1u);
    // Asking for an unknown clip leaves the current one playing.
    EXPECT_EQ(animator->CurrentClip(), "Broken");
}

TEST_F(AnimatorTest, ACloneHasTheClipsButItsOwnStateAndSubscribers) {
    // The original is in the middle of PanelIn when it is copied, so a copy that shared its state
    // would not report Idle.
    animator->SetTrigger("in");
    engine.Frame(Engine::kStepSeconds);
    auto& copy = engine.Instantiate(*panel);
    auto* copied = copy.GetComponent<Animator>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->CurrentClip(), "Idle");
    EXPECT_FALSE(copied->onClipFinished.HasSubscribers());
    copied->SetTrigger("in");
    engine.Frame(Engine::kStepSeconds);
    // Both animators finish PanelIn in this frame. A copied subscription would put a second entry
    // in finishedClips.
    engine.Frame(1.0);
    // The clip paths resolve under the copy, so its own window is the one that moves.
    EXPECT_EQ(copy.Find("Window")->Rect().anchoredPosition, (Vec2{0, 0}));
    EXPECT_EQ(finishedClips, std::vector<std::string>{"PanelIn"});  // the original's only
}

}  // namespace
