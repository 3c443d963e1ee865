// Chapter cards as the book panel fills them, by chapter status.
#include "ui/chapter_data_handler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/player_data_manager.h"
#include "ui/catalog_fixture.h"

namespace game::testing_support {
namespace {

struct CardCase {
    const char* name;
    ChapterStatus status;
    bool locked;
    const char* label;
    bool interactable;
    bool mark;
    engine::TextAnchor alignment;
};
const CardCase kCardCases[] = {
    {"play", ChapterStatus::Play, false, "PLAY", true, true, engine::TextAnchor::MiddleLeft},
    {"resume", ChapterStatus::Resume, false, "RESUME", true, false, engine::TextAnchor::MiddleCenter},
    {"complete", ChapterStatus::Complete, false, "COMPLETED", false, false, engine::TextAnchor::MiddleCenter},
    {"locked", ChapterStatus::Locked, true, "", true, true, engine::TextAnchor::UpperLeft},
};
class ChapterCard : public CatalogTest, public testing::WithParamInterface<CardCase> {};

TEST_P(ChapterCard, ShowsWhatTheStatusAllows) {
    const CardCase& c = GetParam();
    OpenCatalog();
    auto& chapters = Data()._catalogData->_stories.front()._books.front()._chapters;
    chapters[1]._chapterStatus = c.status;
    Manager().ClickOnStory(0);
    auto* card = engine_->Find("ChapterCard1")->GetComponent<ChapterDataHandler>();
    EXPECT_EQ(card->_chapterLockPanel->ActiveSelf(), c.locked);
    EXPECT_EQ(card->_chapterUnlockPanel->ActiveSelf(), !c.locked);
    EXPECT_EQ(card->_playButtonText->text, c.label);
    EXPECT_EQ(card->_playButton->interactable, c.interactable);
    EXPECT_EQ(card->_lockGameObject->ActiveSelf(), c.mark);
    EXPECT_EQ(card->_playButtonText->alignment, c.alignment);
    EXPECT_EQ(card->_chapterStatusText->text, "Chapter 2 of " + std::to_string(chapters.size()));
}
INSTANTIATE_TEST_SUITE_P(Cases, ChapterCard, testing::ValuesIn(kCardCases),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace game::testing_support
