// Text speed and tap-and-hold as a reader meets them in chapter 1, headless on the real content:
// switched in the chapter's own settings between lines, slow, normal, fast and instant write the
// next line at half, once and twice the box's speed, and at once; a plain tap or a short press
// leaves a new line writing, a press held for a moment shows it whole without skipping past it.
#include <gtest/gtest.h>

#include "e2e/customization_journey_steps.h"
#include "e2e/journey_fixture.h"
#include "e2e/reader_comfort_steps.h"

#include <string>

namespace game {
namespace {

class TextSpeedJourney : public journey::GameJourney {
protected:
    void SetUp() override {
        journey::GameJourney::SetUp();
        driver_->Advance(3);
        ASSERT_TRUE(journey::PlayChapterOne(*driver_));
        ASSERT_TRUE(journey::MeetTheMirror(*driver_, "Mira"));
        ASSERT_TRUE(journey::TapStoryUntilShown(*driver_, "Another grey morning"));
        box_ = journey::StoryBox::Of(driver_->GetEngine());
        ASSERT_TRUE(box_.Found());
        WaitForTheLine();
    }
    void WaitForTheLine() {
        for (int frame = 0; frame < 900 && !box_.writer->IsWaitingForInput(); ++frame) driver_->Advance(1.0 / 60);
        ASSERT_TRUE(box_.writer->IsWaitingForInput());
    }
    std::size_t LinesSoFar() const {
        std::size_t lines = 0;
        for (const auto& entry : driver_->TranscriptEntries()) lines += entry.kind == engine::TranscriptKind::Line;
        return lines;
    }
    const std::string& LastLine() const {
        static const std::string none;
        const auto& entries = driver_->TranscriptEntries();
        for (auto it = entries.rbegin(); it != entries.rend(); ++it)
            if (it->kind == engine::TranscriptKind::Line) return it->text;
        return none;
    }
    journey::StoryBox box_;
};

// Letters of the next line written half a second after the tap that starts it (45 a second at
// normal speed; every line used has more than 50).
struct SpeedRow {
    const char* value;
    int least, most;  // -1: the whole line
};
const SpeedRow kSpeeds[] = {
    {"Slow", 9, 14},
    {"Normal", 20, 25},
    {"Fast", 42, 47},
    {"Instant", -1, -1},
};

TEST_F(TextSpeedJourney, EachSpeedWritesTheNextLineAtItsPace) {
    for (const SpeedRow& row : kSpeeds) {
        SCOPED_TRACE(row.value);
        ASSERT_TRUE(journey::WaitForHud(*driver_));  // its settings button is on it
        ASSERT_TRUE(journey::ChooseSetting(*driver_, kHUDSettingsButtonObject, kTextSpeedButtonObject, row.value));
        driver_->TapScreen();  // the tap's own two frames start the line
        driver_->Advance(0.5 - 2.0 / 60);
        const std::size_t written = box_.Shown().size();  // the lines used are plain ASCII
        if (row.least < 0) {
            EXPECT_TRUE(box_.writer->IsWaitingForInput());
            EXPECT_EQ(box_.Shown(), LastLine());
        } else {
            EXPECT_GE(written, static_cast<std::size_t>(row.least)) << box_.Shown();
            EXPECT_LE(written, static_cast<std::size_t>(row.most)) << box_.Shown();
        }
        WaitForTheLine();
    }
}

// How the reader presses the story while a line waits: the press starts the next line.
struct PressRow {
    const char* name;
    double heldSeconds;  // 0: a tap
    bool lineWhole;      // just after the finger is lifted
};
const PressRow kPresses[] = {
    {"tap", 0, false},
    {"short_press", 0.2, false},
    {"tap_and_hold", 1.0, true},
    {"long_hold", 3.0, true},
};

TEST_F(TextSpeedJourney, APressHeldForAMomentShowsTheNewLineWholeAndGoesNoFurther) {
    for (const PressRow& row : kPresses) {
        SCOPED_TRACE(row.name);
        const std::size_t before = LinesSoFar();
        if (row.heldSeconds == 0) driver_->TapScreen();
        else driver_->HoldScreen(row.heldSeconds);
        EXPECT_EQ(LinesSoFar(), before + 1);  // one line on, however long the finger stayed
        EXPECT_EQ(box_.writer->IsWaitingForInput(), row.lineWhole) << box_.Shown();
        EXPECT_EQ(box_.Shown() == LastLine(), row.lineWhole) << box_.Shown();
        WaitForTheLine();
        EXPECT_EQ(LinesSoFar(), before + 1);
    }
}

}  // namespace
}  // namespace game
