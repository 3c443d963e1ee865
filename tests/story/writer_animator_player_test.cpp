// The dialogue box's sizes: which animation the measured words of a line play, through the
// animator's hook directly and through the writer and the say command.
#include "story/writer_animator_player.h"

#include <gtest/gtest.h>

#include "story_box_scene.h"

namespace game::testing_support {
namespace {

using flowchart::TokenType;
using State = WriterAnimatorPlayer::AnimState;

// Feeds lines of text to the dialogue box and checks which size it takes and which animation it
// plays. The table cases call the animator's NewWriteBlock directly, while most later tests run
// blocks of box.json so that the writer, the say command and taps drive it. A size carries over
// from one line to the next: a clip name with two numbers is a move between open sizes, and one
// with a single number opens or closes the box.
struct Block {
    const char* words;
    TokenType previous;
    const char* plays;  // the animation on track 0 afterwards ("" before any)
    State size;
};
// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct SizeCase {
    const char* name;
    std::vector<Block> blocks;
};
// In these cases one or two measured lines give S_1, three give S_2, and five or six give S_3. In
// the last case "\n3" reaches S_2 only because the coloured "\n2" was counted: 1 + 1 + 1 = 3
// lines, where leaving it out would make 2 and keep S_1.
const SizeCase kSizeCases[] = {
    {"two_lines_then_growth_after_bold_end",
     {{"one\ntwo", TokenType::None, "Dialog_BoxIn_01", State::S_1},
      {"\nbold", TokenType::BoldStart, "Dialog_BoxIn_01", State::S_1},
      {"\nthree", TokenType::BoldEnd, "Dialog_BoxIn_01_02", State::S_2}}},
    {"words_after_bold_start_are_not_measured",
     {{"one", TokenType::None, "Dialog_BoxIn_01", State::S_1},
      {"\n2\n3\n4\n5\n6", TokenType::BoldStart, "Dialog_BoxIn_01", State::S_1}}},
    {"wait_and_clear_starts_a_fresh_measurement",
     {{"1\n2\n3\n4\n5\n6", TokenType::None, "Dialog_BoxIn_03", State::S_3},
      {"seven", TokenType::WaitForInputAndClear, "Dialog_BoxIn_03_01", State::S_1}}},
    {"wait_without_clear_appends",
     {{"1\n2\n3", TokenType::None, "Dialog_BoxIn_02", State::S_2},
      {"\n4\n5", TokenType::WaitForInputNoClear, "Dialog_BoxIn_02_03", State::S_3}}},
    {"colour_and_italic_end_append",
     {{"1", TokenType::None, "Dialog_BoxIn_01", State::S_1},
      {"\n2", TokenType::ColorStart, "Dialog_BoxIn_01", State::S_1},
      {"\n3", TokenType::ItalicEnd, "Dialog_BoxIn_01_02", State::S_2}}},
};

class BoxSizes : public BoxTest, public testing::WithParamInterface<SizeCase> {};

TEST_P(BoxSizes, FollowTheMeasuredLines) {
    EnterStory("box.json");
    Say().gameObject().SetActive(true);
    // The blocks share one animator, so each expected value depends on the blocks before it and
    // their order matters.
    for (const Block& block : GetParam().blocks) {
        Animator().NewWriteBlock(block.words, block.previous);
        EXPECT_EQ(Playing(), block.plays) << block.words;
        EXPECT_EQ(Animator().currentState, block.size) << block.words;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BoxSizes, testing::ValuesIn(kSizeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoxTest, TwoLinesOfEqualSizePlayNothingBetweenThem) {
    EnterStory("box.json");
    Say().gameObject().SetActive(true);
    Animator().NewWriteBlock("one\ntwo", TokenType::None);
    // Moves the clip to about 0.2 of its 0.3 seconds. A restart would put the time back to 0,
    // which the animation's name alone would not reveal.
    Advance(0.2);
    Animator().NewWriteBlock("three", TokenType::None);
    const engine::TrackEntry* entry = Get<engine::SkeletonGraphic>("SayDialog").State().GetCurrent(0);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->animation, "Dialog_BoxIn_01");
    EXPECT_GT(entry->time, 0.1) << "the box-in was started again";
}

TEST_F(BoxTest, FadeWhenDoneOffKeepsTheBoxOpenForTheNextLinesTransition) {
    EnterStory("box.json");
    Run("FadeOff");
    Advance(0.1);
    // The clip leads straight from the first size to the second, so the box did not close between
    // the two lines.
    EXPECT_EQ(Playing(), "Dialog_BoxIn_01_02");
    EXPECT_TRUE(Say().gameObject().ActiveSelf());
}

TEST_F(BoxTest, ALineThatFadesClosesTheBoxAndTheNextOneOpensItAgain) {
    EnterStory("box.json");
    Run("FadeOn");
    Advance(0.1);
    EXPECT_EQ(Playing(), "Dialog_BoxIn_02");
    EXPECT_EQ(Get<engine::Canvas>("SayDialog").sortingOrder, SayDialogNew::kSpeakingSortingOrder);
    // The line waits for this tap; only then does the box start to close.
    TapScreen();
    EXPECT_EQ(Playing(), "Dialog_BoxOut_02");
    EXPECT_EQ(Get<engine::Canvas>("SayDialog").sortingOrder, SayDialogNew::kOtherSortingOrder);
    EXPECT_EQ(StoryText(), "");
    // The text is cleared and the layer lowered at once, but the object stays on until the 0.3
    // seconds of closing are over.
    Advance(0.5);  // past animDuration
    EXPECT_FALSE(Say().gameObject().ActiveSelf());
}

// Lines skipped through in one frame (the writer instant, past every wait) leave the box as the
// last of them left it: its size, its animation, its layer and its switching off.
TEST_F(BoxTest, LinesWrittenInOneFrameLeaveTheBoxAsTheLastOneLeftIt) {
    struct Case {
        const char* block;
        const char* plays;
        State size;
        int sortingOrder;
        bool onAfterClosingTime;
    };
    const Case cases[] = {
        {"ThreeFading", "Dialog_BoxOut_03", State::S_0, SayDialogNew::kOtherSortingOrder, false},
        {"TwoFadingThenOpen", "Dialog_BoxIn_02", State::S_2, SayDialogNew::kSpeakingSortingOrder, true},
    };
    for (const Case& c : cases) {
        // Each case enters the scene anew, so the second does not start from the box the first one
        // left.
        SkipThroughInOneFrame(c.block);
        // The block's last record is already there after one frame, so no line held it up.
        EXPECT_EQ(StoryTranscript().back().substr(0, 4), "done") << c.block;
        EXPECT_EQ(Playing(), c.plays) << c.block;
        EXPECT_EQ(Animator().currentState, c.size) << c.block;
        EXPECT_EQ(Get<engine::Canvas>("SayDialog").sortingOrder, c.sortingOrder) << c.block;
        // Twice the closing time of 0.3 seconds, enough for a switch-off left pending by an
        // earlier line to show itself in the second case.
        Advance(0.6);  // past animDuration
        EXPECT_EQ(Say().gameObject().ActiveSelf(), c.onAfterClosingTime) << c.block;
    }
}

TEST_F(BoxTest, TheWriterMeasuresAGrowingLineThroughItsTags) {
    EnterStory("box.json");
    Run("Grow");
    Advance(0.1);
    // "one\ntwo" opens small; the bold words are not measured; "\nthree" after the bold end makes 3.
    EXPECT_EQ(Playing(), "Dialog_BoxIn_01_02");
    // The bold words are missing from the gathered text, so the line after them is measured as the
    // third and not the fourth.
    EXPECT_EQ(Animator().currentString, "one\ntwo\nthree");
}

TEST_F(BoxTest, HideAllDialogsOnAClosedBoxPlaysNothingAndStillClearsIt) {
    EnterStory("box.json");
    Say().gameObject().SetActive(false);
    // Texts are put in by hand so that the clearing can be seen, as no line has been said in this
    // scene.
    Get<engine::Text>("StoryText").text = "left over";
    Get<engine::Text>("NameText").text = "Mira";
    Run("Hide");
    EXPECT_EQ(Playing(), "");
    EXPECT_EQ(StoryText(), "");
    EXPECT_EQ(NameText(), "");
    // The command still finishes and lets its block go on, although there was no animation to
    // play.
    EXPECT_EQ(StoryTranscript().back().substr(0, 6), "hidden");
}

TEST_F(BoxTest, HideAllDialogsClosesAnOpenBoxWhateverTheFadeSetting) {
    EnterStory("box.json");
    Run("FadeOff");
    Advance(0.1);
    Run("Hide");
    // The clip starts from the size the box had, the second, and the state drops to S_0 at once.
    EXPECT_EQ(Playing(), "Dialog_BoxOut_02");
    EXPECT_EQ(Animator().currentState, State::S_0);
}

TEST_F(BoxTest, ANewLineWithinTheClosingTimeCancelsTheSwitchOff) {
    EnterStory("box.json");
    Run("FadeOn");
    Advance(0.1);
    TapScreen();  // closes
    Run("FadeOn");
    // Longer than the 0.3 seconds of closing, so a switch-off still pending from the tap would
    // have happened by now.
    Advance(0.5);
    EXPECT_TRUE(Say().gameObject().ActiveSelf());
    // Closing reset the size, so the box opens afresh instead of moving from another size.
    EXPECT_EQ(Playing(), "Dialog_BoxIn_02");
}

}  // namespace
}  // namespace game::testing_support
