// The effect commands: none holds the story; the toast banner comes down and goes up on its own
// timer (each reach of the command schedules its own "Up"), effects end on time with or without
// an object, and the vibration waits for its delay.
#include "story/effect_commands.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "engine/animator.h"
#include "engine/device.h"
#include "engine/ui/text.h"
#include "story/effect_components.h"
#include "ui/hud_story_fixture.h"

namespace game::testing_support {
namespace {

// Blocks are run by name, and toastTemplate and VFX name objects that SetUp creates, so both
// spellings must match. A Record after a command shows whether the story went on without waiting
// for it.
constexpr const char* kEffectsChapter = R"({"version": 1, "localizationId": "FX", "blocks": [
  {"name": "Toast", "commands": [
    {"type": "Toast", "itemId": 7, "toastTemplate": "Banner", "waitOnScreenTime": 2, "heading": "Gems", "body": "+5"},
    {"type": "Record", "text": "after toast"}]},
  {"name": "Shake", "commands": [{"type": "Vibrate", "mDelay": 0.5}, {"type": "Record", "text": "after vibrate"}]},
  {"name": "Bare", "commands": [{"type": "PlayVFX", "VFX": "BareEffect", "delay": 0.5},
                                {"type": "Record", "text": "after vfx"}]},
  {"name": "Sparkle", "commands": [{"type": "PlayVFX", "VFX": "Sparkle", "delay": 0.5}]}]})";

// Counts the ends of an effect that has nothing to show.
class CountingVFX final : public VFX {
public:
    int ends = 0;
    // The base End still runs after the count, so the effect finishes as it would without the
    // counter.
    void End() override {
        ++ends;
        VFX::End();
    }
};

class EffectCommands : public HudStoryTest {
protected:
    // The scene callback builds the objects before the chapter's commands look for them by name.
    // The scene owns them, and the fixture keeps plain pointers to the components.
    void SetUp() override {
        HudStoryTest::SetUp();
        EnterChapter(
            [this](engine::Scene& scene) {
                auto& banner = scene.CreateObject("Banner");
                auto& animator = banner.AddComponent<engine::Animator>();
                for (const char* clip : {"Down", "Up"}) {
                    // Each clip lasts 0.1 s and fires its one event at its end, so the log tells
                    // when a clip finished, not when it was triggered.
                    animator.AddClip({clip, 0.1, false, {}, {{0.1, std::string(clip) + "Done"}}});
                    animator.AddTransition(clip, clip);
                    // The handler outlives this loop, so it takes clip by value. It reads start_
                    // through this when the event fires, by which time SetUp has set it.
                    animator.SetEventHandler(std::string(clip) + "Done", [this, clip] {
                        // One decimal hides the rounding to whole frames: an event a frame late,
                        // at 0.117 s, still logs as 0.1.
                        banner_.push_back(fmt::format("{}@{:.1f}", clip, engine_->GetTime().time - start_));
                    });
                }
                toast_ = &banner.AddComponent<ToastController>();
                toast_->animator = &animator;
                toast_->headingText = &banner.CreateChild("Heading").AddComponent<engine::Text>();
                toast_->bodyText = &banner.CreateChild("Body").AddComponent<engine::Text>();

                // This effect gets no child and no animator, only a duration, so its end can come
                // from nothing but the timer.
                bare_ = &scene.CreateObject("BareEffect").AddComponent<CountingVFX>();
                bare_->duration = 1;

                auto& sparkle = scene.CreateObject("Sparkle");
                // The effect sits on the parent and switches this child, so hiding the picture
                // leaves the effect's own object active.
                auto& shown = sparkle.CreateChild("Sparkles");
                auto& sparkleAnimator = shown.AddComponent<engine::Animator>();
                // The clip runs 5 s against the effect's 1 s, so hiding after the duration cannot
                // be mistaken for the clip running out.
                sparkleAnimator.AddClip({"burst", 5, false, {}, {}});
                sparkleAnimator.AddTransition("burst", "burst");
                auto& effect = sparkle.AddComponent<VFXAnimation>();
                effect.duration = 1;
                effect.objectToTunOnOff = &shown;
                effect.animator = &sparkleAnimator;
                effect.animTriggerName = "burst";
                // The child starts hidden, so finding it active later proves that the command
                // showed it.
                shown.SetActive(false);
                sparkle_ = &effect;
            },
            kEffectsChapter);
        // Times in the banner log count from here, after the chapter has been entered.
        start_ = engine_->GetTime().time;
    }

    std::vector<std::string> banner_;
    double start_ = 0;
    ToastController* toast_ = nullptr;
    CountingVFX* bare_ = nullptr;
    VFXAnimation* sparkle_ = nullptr;
};

// With 2 s on screen, the toast reached at 0 goes up at 2 and the one reached at 1 goes up at 3.
// One shared timer, restarted by the second toast, would lose the Up at 2.1.
TEST_F(EffectCommands, AToastReachedTwiceComesDownTwiceAndEachUpKeepsItsOwnTime) {
    Run("Toast");
    EXPECT_EQ(Lines(), std::vector<std::string>{"after toast"});
    EXPECT_EQ(toast_->headingText.Get()->text, "Gems");
    EXPECT_EQ(toast_->bodyText.Get()->text, "+5");
    // One second in, the first toast's Up is still pending, which is the overlap this test needs.
    engine_->Advance(1);
    Run("Toast");
    engine_->Advance(3);
    // Each clip reports 0.1 s after its trigger; no audio manager here, so no sound either.
    EXPECT_EQ(banner_, (std::vector<std::string>{"Down@0.1", "Down@1.1", "Up@2.1", "Up@3.1"}));
}

TEST_F(EffectCommands, VibrationWaitsForItsDelayWhileTheStoryGoesOn) {
    Run("Shake");
    EXPECT_EQ(Lines(), std::vector<std::string>{"after vibrate"});
    // The checks at 0.4 s and 0.6 s stand on either side of the 0.5 s delay, with room for frame
    // rounding.
    engine_->Advance(0.4);
    EXPECT_EQ(device_->Vibrations(), 0);
    engine_->Advance(0.2);
    EXPECT_EQ(device_->Vibrations(), 1);
}

TEST_F(EffectCommands, AnEffectWithNothingToShowStillEndsOnTime) {
    Run("Bare");
    EXPECT_EQ(Lines(), std::vector<std::string>{"after vfx"});
    // The end is due at 1.5 s, the 0.5 s delay plus the 1 s duration, so there is none at 1.4 s
    // and exactly one at 1.6 s.
    engine_->Advance(1.4);
    EXPECT_EQ(bare_->ends, 0);
    engine_->Advance(0.2);
    EXPECT_EQ(bare_->ends, 1);
}

TEST_F(EffectCommands, AnAnimatedEffectShowsRestartsItsAnimationAndHidesAfterItsDuration) {
    Run("Sparkle");
    // The effect starts at 0.5 s and is due to hide at 1.5 s: 0.6 s finds it shown, and one second
    // more finds it hidden.
    engine_->Advance(0.6);
    engine::GameObject* shown = sparkle_->objectToTunOnOff.Get();
    EXPECT_TRUE(shown->ActiveSelf());
    EXPECT_EQ(sparkle_->animator.Get()->CurrentClip(), "burst");
    engine_->Advance(1);
    EXPECT_FALSE(shown->ActiveSelf());
}

// Reading and writing are not symmetric: the text offered joins both fields with a comma, while
// the text set goes into the heading alone. A translation must therefore be of the heading, not of
// the joined text.
TEST(ToastLocalisation, OffersHeadingAndBodyAndReplacesOnlyTheHeading) {
    Toast toast;
    toast.heading = "Gems";
    toast.body = "+5";
    EXPECT_EQ(toast.GetStandardText(), "Gems, +5");
    toast.SetStandardText("Joyaux");
    EXPECT_EQ(toast.heading, "Joyaux");
    EXPECT_EQ(toast.body, "+5");
}

}  // namespace
}  // namespace game::testing_support
