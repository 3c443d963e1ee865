// A touch on the story steps the line in the frame that takes it, headless on the real content,
// counted frame by frame: the bakery's first lines after the mirror, from the player's own line to
// the narration (the name plate goes), a narration shown whole while it is being written, and on.
#include <gtest/gtest.h>

#include "e2e/customization_journey_steps.h"
#include "e2e/journey_fixture.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_layout.h"

namespace game {
namespace {

// What one touch did, in frames of the game from the frame before the finger landed.
struct Step {
    int changed = -1;  // the first frame whose visible texts differ from those before the touch
    int newText = -1;  // the first frame that shows a text not shown before it
};

class LineStepsInNextFrame : public journey::GameJourney {
protected:
    // A touch as a phone gives it: the finger lands, lifts a frame later; the frames run on until
    // a new text shows (two seconds at most).
    Step Touch() {
        engine::Engine& engine = driver_->GetEngine();
        const engine::Vec2 point{engine::kCanvasWidth / 2, engine::kCanvasHeight / 2};
        EXPECT_EQ(engine::EventSystem::Of(engine).ClickTargetAt(point), nullptr) << "a control covers the story";
        const std::vector<std::string> before = driver_->VisibleTexts();
        auto& input = engine.GetInput();
        input.Push(engine::InputEvent::Pointer(engine::InputEvent::Type::PointerDown, point));
        Step step;
        for (int frame = 1; frame <= 120 && step.newText < 0; ++frame) {
            if (frame == 2) input.Push(engine::InputEvent::Pointer(engine::InputEvent::Type::PointerUp, point));
            engine.Frame(engine::Engine::kStepSeconds);
            const std::vector<std::string> now = driver_->VisibleTexts();
            if (now == before) continue;
            if (step.changed < 0) step.changed = frame;
            const bool shown = std::any_of(now.begin(), now.end(), [&](const std::string& t) {
                return !t.empty() && std::find(before.begin(), before.end(), t) == before.end();
            });
            if (shown) step.newText = frame;
        }
        return step;
    }
    // The start of `line` is what the box shows: the writer has put down its first letters.
    bool Begins(const std::string& line) {
        const std::vector<std::string> texts = driver_->VisibleTexts();
        return std::any_of(texts.begin(), texts.end(),
                           [&](const std::string& t) { return !t.empty() && line.starts_with(t); });
    }
};

TEST_F(LineStepsInNextFrame, EachTouchStepsTheLineInTheGamesNextFrame) {
    driver_->Advance(3);
    ASSERT_TRUE(driver_->Tap("READ"));
    driver_->Advance(1);
    ASSERT_TRUE(driver_->Tap("PLAY"));
    driver_->Advance(4);
    ASSERT_TRUE(journey::MeetTheMirror(*driver_, "Robin"));
    ASSERT_TRUE(driver_->TextVisible("Another grey morning. At least the bread won't mind."));

    // From the player's line to the narration: the box is cleared (name plate and all) in the
    // frame that takes the touch, and the narration's first letter follows a frame or two later.
    const Step toNarration = Touch();
    EXPECT_EQ(toNarration.changed, 1);
    EXPECT_GE(toNarration.newText, 1);
    EXPECT_LE(toNarration.newText, 3);
    EXPECT_TRUE(Begins("Gran's bakery has stood on Quay Street"));
    EXPECT_FALSE(driver_->TextVisible("Another grey morning"));

    // A touch while the narration is being written shows it whole at once.
    driver_->Advance(0.3);
    ASSERT_FALSE(driver_->TextVisible("without her."));
    const Step whole = Touch();
    EXPECT_EQ(whole.changed, 1);
    EXPECT_EQ(whole.newText, 1);
    EXPECT_TRUE(driver_->TextVisible("This is its first spring without her."));

    // And the next touch steps on to the next narration.
    driver_->Advance(1);
    const Step next = Touch();
    EXPECT_EQ(next.changed, 1);
    EXPECT_LE(next.newText, 3);
    EXPECT_TRUE(Begins("Flour on the counter, the radio low"));
}

}  // namespace
}  // namespace game
