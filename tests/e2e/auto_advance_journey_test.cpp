// Auto-advance as a reader meets it in chapter 1, headless on the real content: off by default (a
// line waits for a tap however long); switched on in the chapter's settings, the lines play by
// themselves, each after a pause that grows with its length, wait while the settings or the
// history are open, and stop at the first choice, which waits for the player.
#include <gtest/gtest.h>

#include "e2e/customization_journey_steps.h"
#include "e2e/journey_fixture.h"
#include "e2e/reader_comfort_steps.h"

#include <algorithm>
#include <string>
#include <vector>

#include "content/history_panel.h"
#include "engine/preferences.h"
#include "story/auto_advance.h"

namespace game {
namespace {

class AutoAdvanceJourney : public journey::GameJourney {
protected:
    std::size_t LinesSoFar() const {
        std::size_t lines = 0;
        for (const auto& entry : driver_->TranscriptEntries()) lines += entry.kind == engine::TranscriptKind::Line;
        return lines;
    }
    std::size_t OptionsTaken() const {
        std::size_t options = 0;
        for (const auto& entry : driver_->TranscriptEntries()) options += entry.kind == engine::TranscriptKind::Option;
        return options;
    }
    // Lets time pass without a tap, a frame at a time, until `shown` shows (a text or an object).
    bool WaitUntilShown(const std::string& shown, double atMostSeconds) {
        for (double t = 0; t < atMostSeconds; t += 1.0 / 60) {
            if (driver_->TextVisible(shown) || driver_->IsShown(shown)) return true;
            driver_->Advance(1.0 / 60);
        }
        return driver_->TextVisible(shown) || driver_->IsShown(shown);
    }
};

TEST_F(AutoAdvanceJourney, OnInTheChapterLinesPlayByThemselvesAndTheFirstChoiceWaits) {
    driver_->Advance(3);
    ASSERT_TRUE(journey::PlayChapterOne(*driver_));
    ASSERT_TRUE(journey::MeetTheMirror(*driver_, "Mira"));
    ASSERT_TRUE(journey::TapStoryUntilShown(*driver_, "Another grey morning"));
    // Off by default: a line waits for the reader.
    const std::size_t first = LinesSoFar();
    driver_->Advance(20);
    EXPECT_EQ(LinesSoFar(), first);
    EXPECT_FALSE(driver_->GetEngine().Service<engine::Preferences>()->HasKey("AutoAdvance"));

    ASSERT_TRUE(driver_->IsShown("HUDBar"));  // slid in while the reader waited
    ASSERT_TRUE(driver_->Tap(kHUDSettingsButtonObject));
    driver_->Advance(0.5);
    ASSERT_TRUE(driver_->Tap(kAutoAdvanceToggleObject));
    driver_->Advance(10);  // the popup is over the story: nothing moves while it is open
    EXPECT_EQ(LinesSoFar(), first);
    ASSERT_TRUE(driver_->Tap(kSettingsCloseButtonObject));
    EXPECT_EQ(driver_->GetEngine().Service<engine::Preferences>()->GetInt("AutoAdvance"), 1);

    // The bakery's lines one after another, no tap, each after its pause.
    const journey::StoryBox box = journey::StoryBox::Of(driver_->GetEngine());
    ASSERT_TRUE(box.Found());
    auto* advance = box.say->gameObject().GetComponent<AutoAdvance>();
    ASSERT_NE(advance, nullptr);
    // Each line's wait: the frames the writer waits on it, until the next line takes its place.
    std::vector<double> pauses, expected;
    double waited = 0;
    std::string waitingLine;
    // The line shown when the settings closed waited across the popup's fade too: not counted.
    bool historyChecked = false, skipThisLine = true;
    for (double t = 0; t < 240 && !driver_->TextVisible("Open it right away"); t += 1.0 / 60) {
        driver_->Advance(1.0 / 60);
        const bool waiting = box.writer->IsWaitingForInput();
        const std::string shown = box.Shown();
        if (waiting && shown == waitingLine) {
            waited += 1.0 / 60;
            continue;
        }
        if (!waitingLine.empty()) {
            if (!skipThisLine) {
                pauses.push_back(waited);
                expected.push_back(advance->PauseFor(waitingLine));
            }
            skipThisLine = false;
        }
        waitingLine = waiting ? shown : std::string();
        waited = waiting ? 1.0 / 60 : 0;
        // Halfway, the reader opens the history: the story holds until it is closed.
        if (waiting && !historyChecked && pauses.size() == 4) {
            historyChecked = true;
            skipThisLine = true;  // its wait starts again after the history
            driver_->PressKey(engine::Key::H);
            ASSERT_TRUE(driver_->IsShown(kHistoryPopupObject));
            const std::size_t held = LinesSoFar();
            driver_->Advance(20);
            EXPECT_EQ(LinesSoFar(), held);
            driver_->Back();
            driver_->Advance(0.5);
            ASSERT_FALSE(driver_->IsShown(kHistoryPopupObject));
        }
    }
    EXPECT_TRUE(historyChecked);
    ASSERT_TRUE(driver_->TextVisible("Open it right away"));
    ASSERT_GE(pauses.size(), 10u);
    for (std::size_t i = 0; i < pauses.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(pauses[i], expected[i], 3.0 / 60);
    }
    // A longer line waits longer.
    EXPECT_GT(*std::max_element(expected.begin(), expected.end()), *std::min_element(expected.begin(), expected.end()));

    // The choice waits for the player, however long.
    const std::size_t atChoice = LinesSoFar(), optionsBefore = OptionsTaken();
    driver_->Advance(30);
    EXPECT_EQ(LinesSoFar(), atChoice);
    EXPECT_EQ(OptionsTaken(), optionsBefore);
    EXPECT_TRUE(driver_->TextVisible("Open it right away"));
}

}  // namespace
}  // namespace game
