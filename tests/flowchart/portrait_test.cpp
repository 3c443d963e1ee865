// The stage's portraits: show, move, hide, replace and dim, read after their tweens have run.
#include "flowchart/portrait.h"

#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "presentation_scene.h"

namespace presentation_test {
namespace {

using flowchart::DisplayType;

// Keeps the stage and both characters of a scene without a loaded flowchart, and drives them by
// requests made in code.
class PortraitTest : public SceneTest {
protected:
    void SetUp() override {
        Boot();
        stage = &Get<flowchart::Stage>("Stage");
        sherlock = &Get<flowchart::Character>("Rowan");
        john = &Get<flowchart::Character>("John");
    }
    // Fills in a request as a command would. A start position makes it a move; without one the
    // portrait simply appears at its target.
    std::shared_ptr<flowchart::PortraitOptions> Request(flowchart::Character& who, DisplayType display,
                                                        const char* to = "", const char* from = "") {
        auto options = std::make_shared<flowchart::PortraitOptions>();
        options->character = &who;
        options->display = display;
        options->toPosition = stage->GetPosition(to);
        options->fromPosition = stage->GetPosition(from);
        options->move = from[0] != '\0';
        return options;
    }
    // Counts completions, so a test can tell a request that completes at once from one that waits
    // for its tweens.
    void Run(std::shared_ptr<flowchart::PortraitOptions> options) {
        stage->RunPortraitCommand(std::move(options), [this] { ++completions; });
    }
    // Only for a character that has a portrait image: the reference is followed without a check.
    engine::Image& ImageOf(flowchart::Character& who) { return *who.state.portraitImage.Get(); }
    // Positions are compared as pivots on the canvas, because portraits and position boxes have
    // different parents and their own offsets could not be compared.
    engine::Vec2 Where(flowchart::Character& who) { return flowchart::PivotOnCanvas(ImageOf(who).gameObject()); }
    engine::Vec2 PositionOf(const char* name) { return flowchart::PivotOnCanvas(*stage->GetPosition(name)); }

    flowchart::Stage* stage = nullptr;
    flowchart::Character* sherlock = nullptr;
    flowchart::Character* john = nullptr;
    int completions = 0;
};

TEST_F(PortraitTest, ShowFadesInAtThePositionAndHideFadesOut) {
    Run(Request(*sherlock, DisplayType::Show, "left"));  // position names ignore letter case
    EXPECT_EQ(completions, 1);  // not waiting: done at once
    // No frame has run yet: the portrait starts out invisible and the tween brings it in.
    EXPECT_EQ(ImageOf(*sherlock).color.a, 0.0f);
    driver->Advance(0.6);
    EXPECT_EQ(ImageOf(*sherlock).color.a, 1.0f);
    EXPECT_EQ(ImageOf(*sherlock).sprite, "sherlock_calm");  // the profile sprite when none is named
    EXPECT_EQ(Where(*sherlock), PositionOf("Left"));
    EXPECT_TRUE(stage->IsOnStage(*sherlock));
    EXPECT_TRUE(sherlock->state.onScreen);
    EXPECT_EQ(sherlock->state.position.Get(), stage->GetPosition("Left"));

    Run(Request(*sherlock, DisplayType::Hide));
    // The image outlives the hiding: it can still be read, now with alpha 0 and at the place where
    // it last stood.
    driver->Advance(0.6);
    EXPECT_EQ(ImageOf(*sherlock).color.a, 0.0f);
    EXPECT_FALSE(stage->IsOnStage(*sherlock));
    EXPECT_FALSE(sherlock->state.onScreen);
    EXPECT_EQ(sherlock->state.display, DisplayType::Hide);
    EXPECT_EQ(Where(*sherlock), PositionOf("Left"));
}

TEST_F(PortraitTest, AMoveEndsAtItsTargetAndAWaitingRequestCompletesAfterIt) {
    auto options = Request(*sherlock, DisplayType::Show, "Right", "Left");
    options->waitUntilFinished = true;
    Run(options);
    // The portrait is put at its start position at once, before the first step of the move.
    EXPECT_EQ(Where(*sherlock), PositionOf("Left"));
    driver->Advance(0.9);
    EXPECT_EQ(completions, 0);  // the move takes a second, longer than the fade
    // 1.1 seconds in all, past the end of the move.
    driver->Advance(0.2);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Where(*sherlock), PositionOf("Right"));
    EXPECT_EQ(sherlock->state.position.Get(), stage->GetPosition("Right"));
}

TEST_F(PortraitTest, ShowingAgainWithTheSameFaceKeepsTheObjectAndDoesNotFade) {
    Run(Request(*sherlock, DisplayType::Show, "Middle"));
    driver->Advance(0.6);
    // The address is kept to show that later requests reuse this image rather than make another.
    engine::Image* first = &ImageOf(*sherlock);
    Run(Request(*sherlock, DisplayType::Show, "Middle"));
    EXPECT_EQ(&ImageOf(*sherlock), first);
    // Checked right after the request, with no time passed: a repeated fade would have put alpha
    // back to 0.
    EXPECT_EQ(first->color.a, 1.0f);
    EXPECT_EQ(Object("Portraits")->ChildCount(), 1u);

    auto smug = Request(*sherlock, DisplayType::ChangeExpression);
    smug->portrait = "sherlock_smug";
    Run(smug);
    EXPECT_EQ(first->sprite, "sherlock_smug");
    EXPECT_EQ(first->color.a, 0.0f);  // a new face fades in
}

TEST_F(PortraitTest, ReplaceShowsTheNewCharacterWhereTheOldOneStoodAndHidesTheOld) {
    Run(Request(*sherlock, DisplayType::Show, "Right"));
    driver->Advance(0.6);
    // Names no position, so the place has to come from the replaced character, who stands at
    // "Right".
    auto replace = Request(*john, DisplayType::Replace);
    replace->replacedCharacter = sherlock;
    Run(replace);
    driver->Advance(0.6);
    EXPECT_EQ(Where(*john), PositionOf("Right"));
    EXPECT_EQ(ImageOf(*john).color.a, 1.0f);
    EXPECT_EQ(ImageOf(*sherlock).color.a, 0.0f);
    EXPECT_FALSE(sherlock->state.onScreen);
    EXPECT_TRUE(stage->IsOnStage(*john));
    EXPECT_FALSE(stage->IsOnStage(*sherlock));
}

TEST_F(PortraitTest, FacingAgainstTheSpritesMirrorsThePortrait) {
    auto options = Request(*sherlock, DisplayType::Show, "Left");
    options->facing = flowchart::FacingDirection::Left;  // his sprites look right
    Run(options);
    // Mirrored by a negative x scale on the portrait's object, set as the request is run and not
    // by a tween.
    EXPECT_EQ(ImageOf(*sherlock).gameObject().Rect().localScale.x, -1.0f);
}

TEST_F(PortraitTest, RequestsThatCannotApplyCompleteAtOnce) {
    Run(Request(*john, DisplayType::Hide));  // not on screen
    Run(Request(*john, DisplayType::Replace));  // no replaced character
    auto nobody = std::make_shared<flowchart::PortraitOptions>();
    nobody->display = DisplayType::Show;
    Run(nobody);
    // Each of the three calls back although it changed nothing, so a block waiting on such a
    // request is not held up.
    EXPECT_EQ(completions, 3);
    EXPECT_FALSE(john->state.portraitImage);
}

TEST_F(PortraitTest, TheSpeakerIsLitAndTheOthersDimmedOnAStageThatDims) {
    stage->dimPortraits = true;
    Run(Request(*sherlock, DisplayType::Show, "Left"));
    Run(Request(*john, DisplayType::Show, "Right"));
    driver->Advance(0.6);
    // Naming the speaker in the say dialogue is what lights and dims the portraits; the stage
    // itself is not called here.
    Get<flowchart::SayDialog>("SayDialog").SetCharacter(john);
    // The dimming takes time too, so the colours are compared only after this.
    driver->Advance(0.6);
    EXPECT_TRUE(sherlock->state.dimmed);
    EXPECT_FALSE(john->state.dimmed);
    EXPECT_EQ(ImageOf(*sherlock).color, stage->dimColor);
    EXPECT_EQ(ImageOf(*john).color, engine::Color::White());
}

}  // namespace
}  // namespace presentation_test
