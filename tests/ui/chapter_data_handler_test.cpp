// Chapter cards as the book panel fills them, by chapter status.
#include "ui/chapter_data_handler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/player_data_manager.h"
#include "ui/catalog_fixture.h"

namespace game::testing_support {
namespace {

// Checks how a chapter card looks for each of four chapter statuses. A row gives the status and
// the expected panels, label, button state and key mark. The test puts that status on the second
// chapter, opens the book panel, which fills the cards, and reads the card back. For cards that
// are not locked it also measures whether the button's content is centred.
struct CardCase {
    const char* name;
    ChapterStatus status;
    bool locked;
    const char* label;
    bool interactable;
    bool mark;
};
// The locked row expects an empty label but an active button and mark. They sit in the unlock
// panel, which is off, so the player does not see them.
const CardCase kCardCases[] = {
    {"play", ChapterStatus::Play, false, "PLAY", true, true},
    {"resume", ChapterStatus::Resume, false, "RESUME", true, false},
    {"complete", ChapterStatus::Complete, false, "COMPLETED", false, false},
    {"locked", ChapterStatus::Locked, true, "", true, true},
};
class ChapterCard : public CatalogTest, public testing::WithParamInterface<CardCase> {};

TEST_P(ChapterCard, ShowsWhatTheStatusAllows) {
    const CardCase& c = GetParam();
    OpenCatalog();
    auto& chapters = Data()._catalogData->_stories.front()._books.front()._chapters;
    // Set before the story is opened, because the cards take their content from the chapters when
    // the panel is shown.
    chapters[1]._chapterStatus = c.status;
    Manager().ClickOnStory(0);
    auto* card = engine_->Find("ChapterCard1")->GetComponent<ChapterDataHandler>();
    EXPECT_EQ(card->_chapterLockPanel->ActiveSelf(), c.locked);
    EXPECT_EQ(card->_chapterUnlockPanel->ActiveSelf(), !c.locked);
    EXPECT_EQ(card->_playButtonText->text, c.label);
    EXPECT_EQ(card->_playButton->interactable, c.interactable);
    EXPECT_EQ(card->_lockGameObject->ActiveSelf(), c.mark);
    if (!c.locked) {
        // The label, with the key mark before it when shown, is centred in the button.
        const engine::Text& label = *card->_playButtonText;
        // Positions are measured from the button's centre. For example, a label 80 wide at 15
        // spans -25 to 55; a mark 20 wide at -45 spans -55 to -35. The mark ends before the label
        // begins, and -55 + 55 = 0, so the pair is centred.
        const float half = static_cast<float>(label.UpdateLayout().width) / 2;
        const float at = label.gameObject().Rect().anchoredPosition.x;
        float left = at - half;
        const float right = at + half;
        if (c.mark) {
            const engine::RectTransform& mark = card->_lockGameObject->Rect();
            left = mark.anchoredPosition.x - mark.sizeDelta.x / 2;
            EXPECT_LT(mark.anchoredPosition.x + mark.sizeDelta.x / 2, at - half);  // apart, not touching
        }
        // The sum of the two edges is twice the offset from the centre, so a tolerance of 1 allows
        // half a unit.
        EXPECT_NEAR(left + right, 0, 1) << "left " << left << ", right " << right;
    }
    EXPECT_EQ(card->_chapterStatusText->text, "Chapter 2 of " + std::to_string(chapters.size()));
}
INSTANTIATE_TEST_SUITE_P(Cases, ChapterCard, testing::ValuesIn(kCardCases),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace game::testing_support
