// The skeletal-animation stand-in: what plays on a track, its time, replacement and completion.
#include "engine/skeleton_animation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"

namespace {

using engine::Engine;
using engine::SkeletonGraphic;
using engine::TrackEntry;

// Plays named clips on the tracks of one SkeletonGraphic and checks their time, looping and
// completion. Clip lengths are registered in the fixture, each engine frame moves the tracks on by
// the seconds given, and every completion appends its name to a shared list. The tests therefore
// read two things: the current entry of a track and the order of names in that list. The graphic
// sits in the persistent scene, so no scene has to be loaded first.
class SkeletonTest : public testing::Test {
protected:
    void SetUp() override {
        graphic = &engine.Scenes().Persistent().CreateObject("DialogBox").AddComponent<SkeletonGraphic>();
        graphic->SetAnimationDuration("A_0_1", 0.5);
        graphic->SetAnimationDuration("A_1_2", 0.25);
        graphic->SetAnimationDuration("Idle", 1.0);
        completed = graphic->onComplete.Subscribe([this](std::string name) { completions.push_back(name); });
    }
    Engine engine;
    SkeletonGraphic* graphic = nullptr;
    std::vector<std::string> completions;
    engine::Connection completed;
};

TEST_F(SkeletonTest, AnAnimationRunsToItsEndHoldsThereAndCompletesOnce) {
    auto& state = graphic->State();
    EXPECT_EQ(state.GetCurrent(0), nullptr);
    state.SetAnimation(0, "A_0_1", false);
    engine.Frame(0.2);
    ASSERT_NE(state.GetCurrent(0), nullptr);
    EXPECT_EQ(state.GetCurrent(0)->animation, "A_0_1");
    EXPECT_DOUBLE_EQ(state.GetCurrent(0)->time, 0.2);
    // Far past the 0.5 s length: the time is held at the end instead of running on to 5.2.
    engine.Frame(5.0);
    EXPECT_DOUBLE_EQ(state.GetCurrent(0)->time, 0.5);
    EXPECT_TRUE(state.GetCurrent(0)->complete);
    engine.Frame(1.0);
    EXPECT_EQ(completions, std::vector<std::string>{"A_0_1"});
}

TEST_F(SkeletonTest, SettingATrackReplacesWhatPlaysThereFromItsBeginning) {
    auto& state = graphic->State();
    state.SetAnimation(0, "A_0_1", false);
    state.SetAnimation(1, "Idle", true);
    engine.Frame(0.4);
    state.SetAnimation(0, "A_1_2", false);
    EXPECT_EQ(state.GetCurrent(0)->time, 0);
    // 0.2 s of the new clip's 0.25 s, so it has not completed; the next 0.2 s takes it past the
    // end.
    engine.Frame(0.2);
    EXPECT_EQ(state.GetCurrent(0)->animation, "A_1_2");
    EXPECT_DOUBLE_EQ(state.GetCurrent(0)->time, 0.2);
    EXPECT_TRUE(completions.empty());  // the replaced one never completes
    engine.Frame(0.2);
    EXPECT_EQ(completions, std::vector<std::string>{"A_1_2"});
    EXPECT_EQ(state.GetCurrent(1)->animation, "Idle");  // other tracks are left alone
    // 0.4 + 0.2 + 0.2 s, still short of the 1 s length, so the loop has added no completion to the
    // list.
    EXPECT_NEAR(state.GetCurrent(1)->time, 0.8, 1e-9);
}

// The track's entry is kept and overwritten: nothing of what played before may stay in it.
TEST_F(SkeletonTest, SettingATrackAgainStartsItsEntryOverWhateverPlayedThere) {
    auto& state = graphic->State();
    state.SetAnimation(0, "Idle", true);
    engine.Frame(0.3);
    state.SetAnimation(0, "A_0_1", false);
    engine.Frame(1.0);
    // The entry has to be complete at this point, or finding the flag cleared below would prove
    // nothing.
    ASSERT_TRUE(state.GetCurrent(0)->complete);

    // Set again from its own name, as a box that plays the same clip twice does.
    const TrackEntry& again = state.SetAnimation(0, state.GetCurrent(0)->animation, false);
    // The same entry is reused, and the name passed in was read from that very entry, so
    // overwriting it must not lose the name.
    EXPECT_EQ(&again, state.GetCurrent(0));
    EXPECT_EQ(again.animation, "A_0_1");
    EXPECT_EQ(again.time, 0);
    EXPECT_DOUBLE_EQ(again.duration, 0.5);
    EXPECT_FALSE(again.complete);
    EXPECT_FALSE(again.loop);
    // Exactly the clip's length: reaching the end is enough to complete, which gives the second
    // "A_0_1".
    engine.Frame(0.5);
    EXPECT_EQ(completions, (std::vector<std::string>{"A_0_1", "A_0_1"}));

    state.SetAnimation(0, "A_1_2", true);  // a shorter name, looping
    engine.Frame(0.3);
    EXPECT_EQ(state.GetCurrent(0)->animation, "A_1_2");
    EXPECT_TRUE(state.GetCurrent(0)->loop);
    // 0.3 s into a 0.25 s loop leaves 0.05 s of the second pass; the tolerance allows for rounding
    // in the subtraction.
    EXPECT_NEAR(state.GetCurrent(0)->time, 0.05, 1e-9);
}

TEST_F(SkeletonTest, ALoopCompletesEveryPassAndAHandlerMayChainTheNextAnimation) {
    auto& state = graphic->State();
    state.SetAnimation(0, "Idle", true);
    engine.Frame(0.1);
    // One long frame may finish several passes: 0.1 + 2.5 = 2.6 s passes the end at 1 s and 2 s,
    // giving two completions and leaving 0.6 s.
    engine.Frame(2.5);
    EXPECT_EQ(completions, (std::vector<std::string>{"Idle", "Idle"}));
    EXPECT_NEAR(state.GetCurrent(0)->time, 0.6, 1e-9);
    EXPECT_FALSE(state.GetCurrent(0)->complete);

    auto chain = graphic->onComplete.Subscribe([&](std::string name) {
        // Replaces the track's entry while the engine is still stepping it. The name check keeps
        // later "Idle" completions from restarting the loop.
        if (name == "A_0_1") state.SetAnimation(0, "Idle", true);
    });
    state.SetAnimation(0, "A_0_1", false);
    engine.Frame(0.1);
    engine.Frame(0.5);
    EXPECT_EQ(state.GetCurrent(0)->animation, "Idle");
    EXPECT_EQ(state.GetCurrent(0)->time, 0);  // set during this frame's step: it starts with the next
    // The entry is shared by the old and new animation, so finishing "A_0_1" must not mark "Idle"
    // complete once the handler has returned.
    EXPECT_FALSE(state.GetCurrent(0)->complete);
}

TEST_F(SkeletonTest, AnUnknownAnimationLastsNothingAndIsReportedOnce) {
    engine::log::Capture capture;
    auto& state = graphic->State();
    state.SetAnimation(0, "A_9_9", false);
    // With a length of 0 the first step already reaches the end, so even an unknown name completes
    // and code waiting for it can go on.
    engine.Frame(Engine::kStepSeconds);
    EXPECT_TRUE(state.GetCurrent(0)->complete);
    state.SetAnimation(0, "A_9_9", false);
    engine.Frame(Engine::kStepSeconds);
    EXPECT_EQ(completions, (std::vector<std::string>{"A_9_9", "A_9_9"}));
    // Played twice and completed twice, yet warned about once.
    EXPECT_EQ(capture.Count(engine::log::Level::Warning, "\"A_9_9\""), 1u);
}

// Lengths are remembered once found: a length set later, and a name that differs only early on, must
// not be answered from that memory.
TEST_F(SkeletonTest, ALengthSetLaterIsTheOneAnAnimationGets) {
    engine::log::Capture capture;
    auto& state = graphic->State();
    EXPECT_DOUBLE_EQ(state.SetAnimation(0, "A_0_1", false).duration, 0.5);
    EXPECT_DOUBLE_EQ(state.SetAnimation(0, "B_0_1", false).duration, 0);  // unknown, though it ends alike
    // Both names have been looked up by now, one found and one unknown, so each new length has to
    // replace a remembered answer.
    graphic->SetAnimationDuration("A_0_1", 2.0);
    graphic->SetAnimationDuration("B_0_1", 0.75);
    EXPECT_DOUBLE_EQ(state.SetAnimation(0, "A_0_1", false).duration, 2.0);
    EXPECT_DOUBLE_EQ(state.SetAnimation(0, "B_0_1", false).duration, 0.75);
    // Asked again after "B_0_1", to show that the two names do not take each other's length.
    EXPECT_DOUBLE_EQ(state.SetAnimation(0, "A_0_1", false).duration, 2.0);
}

TEST_F(SkeletonTest, AnInactiveGraphicDoesNotAdvance) {
    auto& state = graphic->State();
    state.SetAnimation(0, "A_0_1", false);
    engine.Frame(0.1);
    graphic->gameObject().SetActive(false);
    engine.Frame(1.0);
    // The second spent inactive is not made up later either: the next 0.1 s leads to 0.2, not to
    // the end of the clip.
    EXPECT_DOUBLE_EQ(state.GetCurrent(0)->time, 0.1);
    graphic->gameObject().SetActive(true);
    engine.Frame(0.1);
    EXPECT_DOUBLE_EQ(state.GetCurrent(0)->time, 0.2);
}

}  // namespace
