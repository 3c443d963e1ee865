// A chapter added to a book its player had already finished, headless on the real content: the
// progress file was written when the first book had five chapters, all read; the sixth chapter's
// card offers PLAY instead of asking for a chapter before it, and opens the chapter.
#include <gtest/gtest.h>

#include "core/player_data.h"
#include "e2e/journey_fixture.h"
#include "e2e/premium_journey_steps.h"

namespace game {
namespace {

class ChapterAddedAfterFinishedBook : public journey::GameJourney {};

TEST_F(ChapterAddedAfterFinishedBook, TheNewChapterIsThereToPlay) {
    journey::RebootWithProgress(driver_, folder_, [](PlayerData& data) {
        BookData book;
        book._currentChapterIndex = 5;  // past the fifth and, then, last chapter
        book._chapterData.resize(5);
        StoryData story;
        story._bookDatas = {book};
        data._storyDatas = {story};
        data.gameManagerData._isChapterEnd = true;
        data.gameManagerData._playerName = "Mira";
    });
    driver_->Advance(3);
    ASSERT_TRUE(driver_->Tap("READ"));
    driver_->Advance(1);
    EXPECT_TRUE(driver_->TextVisible("Chapter 6: Two Keepers"));
    EXPECT_FALSE(driver_->TextVisible("Finish the previous chapter to unlock"));
    ASSERT_TRUE(journey::EnterChapter(*driver_, "PLAY", "S1B1C6"));
}

}  // namespace
}  // namespace game
