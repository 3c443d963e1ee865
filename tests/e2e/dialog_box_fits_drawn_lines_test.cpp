// The dialogue box of the real chapter scene sized by the lines as they are drawn: for every line of
// a generated knot (short, three-line and six-line lines), the size the box chose is the one the
// story text's drawn line count calls for, and the frame grows or shrinks to that size's height.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "e2e/generated_chapter_fixture.h"
#include "engine/game_object.h"
#include "engine/ui/text.h"
#include "flowchart/writer.h"
#include "story/dialog_box_sizer.h"
#include "story/say_dialog_new.h"
#include "story/writer_animator_player.h"

namespace game {
namespace {

using journey::GeneratedChapter;
using AnimState = WriterAnimatorPlayer::AnimState;

AnimState SizeFor(int drawnLines) {
    if (drawnLines < 3) return AnimState::S_1;
    if (drawnLines < 5) return AnimState::S_2;
    return AnimState::S_3;
}

TEST_F(GeneratedChapter, DialogueBoxTakesTheSizeOfTheLinesDrawn) {
    ASSERT_NO_FATAL_FAILURE(OpenChapterOne());
    engine::Engine& engine = driver_->GetEngine();
    ASSERT_TRUE(TapUntilShown("Knot 0. Are you listening, Mira?"));
    auto* animator = engine.FindObjectOfType<WriterAnimatorPlayer>(true);
    auto* say = engine.FindObjectOfType<SayDialogNew>(true);
    auto* writer = engine.FindObjectOfType<flowchart::Writer>(true);
    auto* sizer = engine.FindObjectOfType<DialogBoxSizer>(true);
    ASSERT_TRUE(animator && say && say->storyText && writer && sizer);

    std::set<std::size_t> checked;  // lines by their place in the transcript
    std::set<AnimState> sizes;
    for (int tap = 0; tap < 40 && checked.size() < static_cast<std::size_t>(kGeneratedLinesPerKnot); ++tap) {
        // A line is read once it is written whole (the last one stays over the knot's menu).
        if (!writer->IsWriting() || writer->IsWaitingForInput()) {
            const engine::Text& story = *say->storyText.Get();
            const std::string line = story.PlainText();
            if (!line.empty() && checked.insert(Lines().size()).second) {
                SCOPED_TRACE(line);
                const int drawn = story.LineCount();
                EXPECT_EQ(animator->currentState, SizeFor(drawn)) << drawn << " lines drawn";
                driver_->Advance(1.0);  // the frame moves to the size's height over a quarter second
                EXPECT_EQ(sizer->gameObject().Rect().sizeDelta.y,
                          sizer->heights[static_cast<std::size_t>(animator->currentState)]);
                sizes.insert(animator->currentState);
            }
        }
        driver_->TapScreen();
        driver_->Advance(0.5);
    }
    EXPECT_EQ(checked.size(), static_cast<std::size_t>(kGeneratedLinesPerKnot));
    EXPECT_EQ(sizes, (std::set<AnimState>{AnimState::S_1, AnimState::S_2, AnimState::S_3}));
}

}  // namespace
}  // namespace game
