// Tweens: eased values over time, exact end values, delays, loops, killing, and targets that die.
#include "engine/tween.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"

namespace {

using engine::Ease;
using engine::Engine;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// Fade writes through the AlphaTarget interface, so a test object needs a component that
// implements it. This one keeps the opacity in a plain float that a test can preset and read back
// without going through the engine.
struct FakeAlpha : engine::Component, engine::AlphaTarget {
    float alpha = 1;
    float Alpha() const override { return alpha; }
    void SetAlpha(float a) override { alpha = a; }
};

class TweenTest : public testing::Test {
protected:
    // The persistent scene owns the object; tests hold a reference, and it dangles once the object
    // is destroyed and a frame has removed it.
    GameObject& Make(const std::string& name) { return engine.Scenes().Persistent().CreateObject(name); }
    Engine engine;
};

struct MidpointCase {
    const char* name;
    Ease ease;
    float mid;  // x halfway through a move from 0 to 100
};
// The expected values are 100 times the curve at t = 0.5. InCubic gives 0.5 * 0.5 * 0.5 = 0.125,
// so 12.5, and InSine gives 1 - cos(45 degrees) = 0.292893. The back curves overshoot on purpose:
// InBack first moves away from the target to -8.76975, and OutBack mirrors it, 100 + 8.76975 =
// 108.76975.
const MidpointCase kMidpoints[] = {
    {"linear", Ease::Linear, 50},          {"in_quad", Ease::InQuad, 25},
    {"out_quad", Ease::OutQuad, 75},       {"in_out_quad", Ease::InOutQuad, 50},
    {"in_cubic", Ease::InCubic, 12.5f},    {"out_cubic", Ease::OutCubic, 87.5f},
    {"in_sine", Ease::InSine, 29.2893f},   {"in_back", Ease::InBack, -8.76975f},
    {"out_back", Ease::OutBack, 108.76975f}, {"out_bounce", Ease::OutBounce, 76.5625f},
};
// TEST_P needs both bases: TweenTest supplies the engine and Make, WithParamInterface supplies
// GetParam.
class TweenMidpoint : public TweenTest, public testing::WithParamInterface<MidpointCase> {};

TEST_P(TweenMidpoint, FollowsItsEaseAndLandsExactly) {
    auto& o = Make("o");
    o.Rect().anchoredPosition = {0, 10};
    engine::MoveAnchored(o, {100, -10}, 1.0, GetParam().ease);
    engine.Frame(0.5);
    // The halfway value goes through float curve arithmetic, so it gets a tolerance. The end value
    // below is compared exactly, because a finished move must leave no rounding error behind.
    EXPECT_NEAR(o.Rect().anchoredPosition.x, GetParam().mid, 1e-3);
    engine.Frame(0.5);
    EXPECT_EQ(o.Rect().anchoredPosition, (Vec2{100, -10}));
}
// The names become part of the test names, so each must be unique and hold just letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Eases, TweenMidpoint, testing::ValuesIn(kMidpoints),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(TweenTest, EveryKindEndsOnItsExactValueWhateverTheEase) {
    // The cast relies on the Ease values running without gaps from 0 to kEaseCount - 1. A new ease
    // is covered here as soon as the count includes it.
    for (int e = 0; e < engine::kEaseCount; ++e) {
        const auto ease = static_cast<Ease>(e);
        auto& o = Make("o" + std::to_string(e));
        auto& alpha = o.AddComponent<FakeAlpha>();
        alpha.alpha = 0.9f;
        // The start and end values are mostly fractions that binary floats cannot hold exactly,
        // and 1e6 is far larger than its start of 0.3. Computing start + (end - start) * 1 can
        // therefore miss the end by a bit, which the exact comparisons below would catch.
        o.Rect().localPosition = {0.1f, 0.2f, 0.3f};
        o.Rect().localScale = {0.7f, 0.7f, 0.7f};
        float value = 0;
        engine::MoveLocal(o, {1.3f, -7.1f, 1e6f}, 0.1, ease);
        engine::Scale(o, {0.9f, 1.1f, 1}, 0.1, ease);
        engine::Size(o, {333.3f, 0.01f}, 0.1, ease);
        engine::Rotate(o, -17.3f, 0.1, ease);
        engine::Fade(o, 0.3f, 0.1, ease);
        // The callback captures a local of this loop pass by reference, so the tween must be over
        // before the pass ends. The IsTweening check at the bottom confirms that it is.
        engine::Value(o, 0.1f, 0.7f, 0.1, ease, [&](float v) { value = v; });
        engine.Advance(0.1);
        // Adds the ease's name to a failure message, since all the eases share these assertions.
        SCOPED_TRACE(std::string(engine::EaseName(ease)));
        EXPECT_EQ(o.Rect().localPosition, (Vec3{1.3f, -7.1f, 1e6f}));
        EXPECT_EQ(o.Rect().localScale, (Vec3{0.9f, 1.1f, 1}));
        EXPECT_EQ(o.Rect().sizeDelta, (Vec2{333.3f, 0.01f}));
        EXPECT_EQ(o.Rect().localRotation, -17.3f);
        EXPECT_EQ(alpha.alpha, 0.3f);
        EXPECT_EQ(value, 0.7f);
        EXPECT_FALSE(engine::IsTweening(o));
    }
}

TEST_F(TweenTest, ADelayedTweenTakesItsStartValueWhenTheDelayEnds) {
    auto& o = Make("o");
    int updates = 0;
    engine::MoveAnchored(o, {100, 0}, 1.0, Ease::Linear).SetDelay(0.5).OnUpdate([&] { ++updates; });
    engine.Frame(0.25);
    // OnUpdate stays silent during the delay, so a callback cannot see a value before the tween
    // has taken its start.
    EXPECT_EQ(updates, 0);
    o.Rect().anchoredPosition = {50, 0};  // moved by someone else while the tween waits
    engine.Frame(0.25);                   // the delay ends: the tween starts from where the object is
    EXPECT_EQ(o.Rect().anchoredPosition, (Vec2{50, 0}));
    engine.Frame(0.5);
    // Half of the remaining way from 50 to 100 is 25, giving 75. Had the start been read when the
    // tween was made, x would be 0 + 0.5 * 100 = 50.
    EXPECT_FLOAT_EQ(o.Rect().anchoredPosition.x, 75);
    // The time a frame runs past the delay counts towards the tween.
    auto& p = Make("p");
    engine::MoveAnchored(p, {100, 0}, 1.0, Ease::Linear).SetDelay(0.25);
    // Of the 0.75 seconds, 0.25 go to the delay and 0.5 to the move, so x is 50.
    engine.Frame(0.75);
    EXPECT_FLOAT_EQ(p.Rect().anchoredPosition.x, 50);
}

TEST_F(TweenTest, ZeroDurationCompletesAtTheNextStep) {
    auto& o = Make("o");
    int completed = 0;
    auto t = engine::Size(o, {5, 5}, 0).OnComplete([&] { ++completed; });
    // Making the tween writes nothing, even with no duration: the size is still the default 100 by
    // 100 until a step runs.
    EXPECT_EQ(o.Rect().sizeDelta, (Vec2{100, 100}));
    EXPECT_TRUE(t.IsActive());
    engine.Frame(Engine::kStepSeconds);
    EXPECT_EQ(o.Rect().sizeDelta, (Vec2{5, 5}));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.IsActive());
    // A further step shows that the finished tween is gone and does not call OnComplete again.
    engine.Frame(Engine::kStepSeconds);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, KillStopsWhereItIsOrCompletesWhenAsked) {
    auto& o = Make("o");
    int completed = 0;
    auto stopped = engine::MoveAnchored(o, {100, 0}, 1.0, Ease::Linear).OnComplete([&] { ++completed; });
    auto& p = Make("p");
    auto finished = engine::MoveAnchored(p, {100, 0}, 1.0, Ease::Linear).OnComplete([&] { ++completed; });
    engine.Frame(0.5);
    stopped.Kill();
    // Kill(true) writes the end value and runs OnComplete before it returns; no frame passes
    // before the checks below. The plain Kill above does neither, so the count of 1 comes from
    // this tween alone.
    finished.Kill(true);
    EXPECT_FLOAT_EQ(o.Rect().anchoredPosition.x, 50);
    EXPECT_EQ(p.Rect().anchoredPosition, (Vec2{100, 0}));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(stopped.IsActive());
    EXPECT_FALSE(finished.IsActive());
    finished.Kill(true);  // a dead tween ignores everything
    // A callback added to a dead tween must run neither now nor in the next frame. Adding 10
    // instead of 1 would make such a call easy to tell from a repeated completion.
    finished.OnComplete([&] { completed += 10; });
    engine.Frame(0.5);
    EXPECT_FLOAT_EQ(o.Rect().anchoredPosition.x, 50);
    EXPECT_EQ(completed, 1);

    // Killing by object takes only that object's tweens; killing with complete reaches the end.
    auto& q = Make("q");
    engine::Scale(q, {2, 2, 2}, 1.0);
    engine::Fade(q, 0, 1.0);  // no opacity on q: no tween
    engine::MoveAnchored(p, {0, 0}, 1.0);
    EXPECT_TRUE(engine::IsTweening(q));
    // The result is the number of tweens killed: the scale counts, the refused fade does not, and
    // the move on p belongs to another object.
    EXPECT_EQ(engine::KillTweens(q, true), 1);
    EXPECT_EQ(q.Rect().localScale, (Vec3{2, 2, 2}));
    EXPECT_FALSE(engine::IsTweening(q));
    EXPECT_TRUE(engine::IsTweening(p));
}

TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedDiesSilently) {
    auto& o = Make("o");
    auto& withAlpha = Make("faded");
    auto& alpha = withAlpha.AddComponent<FakeAlpha>();
    int completed = 0;
    auto move = engine::MoveAnchored(o, {100, 0}, 0.5).OnComplete([&] { ++completed; });
    // The fade depends on the component it writes to, not just on the object: destroying alpha
    // ends it although withAlpha lives on.
    auto fade = engine::Fade(withAlpha, 0, 0.5).OnComplete([&] { ++completed; });
    auto call = engine::DelayedCall(o, 0.3, [&] { ++completed; });
    engine.Frame(0.1);
    engine.Destroy(o);
    engine.Destroy(alpha);  // the object stays, the faded component goes
    engine.Frame(0.1);      // removed at the end of this frame
    // The clock is now at 1.2 seconds, past both 0.5 second tweens and the 0.3 second call, so a
    // survivor would have raised the count.
    engine.Frame(1.0);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(call.IsActive());
    move.Kill(true);  // no target left to write to
    EXPECT_EQ(completed, 0);
}

TEST_F(TweenTest, LoopsRepeatAndYoyoComesBack) {
    auto& o = Make("o");
    auto& p = Make("p");
    int completed = 0;
    // The count covers passes, not round trips: two yoyo passes go out and back once, and
    // OnComplete runs once, after the second.
    engine::MoveAnchored(o, {100, 0}, 1.0, Ease::Linear).SetLoops(2, true).OnComplete([&] { ++completed; });
    engine::MoveAnchored(p, {100, 0}, 1.0, Ease::Linear).SetLoops(3);
    engine.Frame(0.25);
    EXPECT_FLOAT_EQ(o.Rect().anchoredPosition.x, 25);
    engine.Frame(1.0);  // 1.25: second pass, going back
    EXPECT_FLOAT_EQ(o.Rect().anchoredPosition.x, 75);
    // Without yoyo the second pass starts again from 0, so at 1.25 seconds x is 25, while the yoyo
    // is on its way back at 100 - 25 = 75.
    EXPECT_FLOAT_EQ(p.Rect().anchoredPosition.x, 25);
    engine.Frame(0.75);  // 2.0: the yoyo is home
    EXPECT_EQ(o.Rect().anchoredPosition, (Vec2{0, 0}));
    EXPECT_EQ(completed, 1);
    engine.Frame(5.0);  // one long frame past the last pass
    EXPECT_EQ(p.Rect().anchoredPosition, (Vec2{100, 0}));
    EXPECT_FALSE(engine::IsTweening(p));

    // A count of -1 never finishes. At 10.5 seconds ten passes are done, an even number, so the
    // yoyo runs forward and is halfway from 0 to 90.
    auto forever = engine::Rotate(o, 90, 1.0, Ease::Linear).SetLoops(-1, true);
    engine.Frame(10.5);  // ten passes and a half: going forward again
    EXPECT_FLOAT_EQ(o.Rect().localRotation, 45);
    EXPECT_TRUE(forever.IsActive());
}

TEST_F(TweenTest, TweensMadeInACallbackOrInAFrameStartAtTheNextStep) {
    auto& o = Make("o");
    std::vector<std::string> seen;
    engine::Size(o, {1, 1}, 0).OnComplete([&] {
        seen.push_back("first");
        // This tween has no duration, so it would finish within the same step if that step also
        // ran tweens added while it was under way. The single entry checked after the first frame
        // rules that out.
        engine::Size(o, {2, 2}, 0).OnComplete([&] { seen.push_back("second"); });
    });
    engine.Frame(Engine::kStepSeconds);
    EXPECT_EQ(seen, std::vector<std::string>{"first"});
    EXPECT_EQ(o.Rect().sizeDelta, (Vec2{1, 1}));
    engine.Frame(Engine::kStepSeconds);
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "second"}));

    // A delayed call made during a frame counts from that frame's time, like the engine's own.
    struct Caller : engine::Component {
        // A time before the start of the clock marks a call that has not fired, and fails the
        // lower bound below.
        double firedAt = -1;
        void Start() override {
            engine::DelayedCall(GetEngine(), 2.0, [this] { firedAt = GetEngine().GetTime().time; });
        }
    };
    auto& c = Make("caller").AddComponent<Caller>();
    engine.Frame(Engine::kStepSeconds);
    const double madeAt = engine.GetTime().time;
    engine.Advance(3.0);
    EXPECT_GE(c.firedAt, madeAt + 2.0 - 1e-9);
    // The call fires on the first step at or after its due time, so it may be late by less than
    // one step. The 1e-9 in the lower bound allows for rounding in the summed times.
    EXPECT_LT(c.firedAt, madeAt + 2.0 + Engine::kStepSeconds);
}

TEST_F(TweenTest, FadingAnObjectWithoutOpacityLogsAndGivesNoTween) {
    auto& o = Make("Plain");
    // The capture has to exist before Fade is called, because the error is logged during that
    // call.
    engine::log::Capture capture;
    auto t = engine::Fade(o, 0, 1.0);
    EXPECT_FALSE(t.IsActive());
    t.SetDelay(1).OnComplete([] {}).Kill(true);  // harmless on an empty handle
    EXPECT_TRUE(capture.Has(engine::log::Level::Error, "Fade of Plain"));
}

TEST_F(TweenTest, ACallbackThatThrowsIsLoggedAndTheFrameGoesOn) {
    auto& o = Make("o");
    int completed = 0;
    engine::DelayedCall(o, 0, [] { throw std::runtime_error("boom"); });
    // Both calls fall due in the same step and the throwing one was made first. A count of 1 shows
    // that its exception neither skipped the other call nor escaped from Frame.
    engine::DelayedCall(o, 0, [&] { ++completed; });
    engine::log::Capture capture;
    engine.Frame(Engine::kStepSeconds);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(capture.Has(engine::log::Level::Error, "boom"));
}

}  // namespace
