// The first customisation's panels and commands: browsing with wrap-around and the input gate,
// what a confirm writes and puts on the character, the story waiting on each panel's button, and
// the reconfirm answers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "customization/initial_customization_scene.h"
#include "engine/animator.h"

namespace game {
namespace {

using testing::ElementsAre;
using testing_support::CustomizationTest;
using testing_support::StoryTranscript;

class InitialCustomization : public CustomizationTest {};

std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    for (const auto& line : StoryTranscript()) lines.push_back(line.substr(0, line.find('@')));
    return lines;
}

TEST_F(InitialCustomization, ArrowsWrapRoundTheTonesAndOnlyTheCollectedItems) {
    EnterChapter("first_look.json");
    ASSERT_EQ(Looks()._playerSkinToneSo.size(), 3u);
    ASSERT_GT(Looks()._playerHairSO.size(), 4u);  // more hair in the catalogue than collected
    struct Case {
        const char* name;
        CustomizationBrowsePanel* panel;
        std::vector<int> steps;
        int want;
    };
    const Case cases[] = {
        {"left_from_the_first_tone_is_the_last", tone_, {-1}, 2},
        {"right_from_the_last_tone_is_the_first", tone_, {+1, +1, +1}, 0},
        {"four_collected_hair_styles_come_round_after_four", hair_, {+1, +1, +1, +1}, 0},
        {"left_from_the_first_of_three_outfits", outfit_, {-1}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.panel->index = 0;
        for (int step : c.steps) step < 0 ? c.panel->LeftArrowPressed() : c.panel->RightArrowPressed();
        EXPECT_EQ(c.panel->index, c.want);
    }
}

TEST_F(InitialCustomization, AnArrowPressedTwiceBeforeThePreviewReportsMovesOnce) {
    EnterChapter("first_look.json");
    auto& preview = tone_->gameObject().AddComponent<engine::Animator>();
    tone_->_portraitAnimator = &preview;
    tone_->RightArrowPressed();
    tone_->RightArrowPressed();
    EXPECT_EQ(tone_->index, 1);
    EXPECT_TRUE(preview.IsTriggerSet("next"));
    tone_->OnCharacterExitComplete();
    EXPECT_EQ(tone_->playerToneData._descriptionText, Looks()._playerSkinToneSo[1]._bodyToneDescription);
    tone_->RightArrowPressed();
    EXPECT_EQ(tone_->index, 2);
}

TEST_F(InitialCustomization, TheStoryWaitsOnEachPanelAndTheConfirmDressesThePlayer) {
    EnterChapter("first_look.json");
    Run("Look");
    EXPECT_TRUE(tone_->IsShown());
    EXPECT_TRUE(Game().isAnyUIEnableOverGame);
    EXPECT_TRUE(Lines().empty());

    tone_->RightArrowPressed();
    Confirm(*tone_);  // one tap: the panel writes the tone, the command moves the story on
    EXPECT_EQ(Looks()._bodyToneSelectedIndex, 1);
    const PlayerSkinToneSO& honey = Looks()._playerSkinToneSo[1];
    EXPECT_EQ(Player().FaceImage(), honey._faceToneImage);
    EXPECT_EQ(Player().BodyImage(), honey._lowerBodyToneImage);
    ASSERT_EQ(Player().portraits.size(), honey.portratiSprites.size());
    EXPECT_EQ(Player().portraits.back(), honey.portratiSprites.back().expressionImage);
    EXPECT_FALSE(tone_->IsShown());
    EXPECT_THAT(Lines(), ElementsAre("tone done"));

    // The hair panel was shown on the saved selection; confirming without browsing writes where
    // browsing stands (0 on a fresh panel).
    Looks()._hairSelectedIndex = 2;
    Confirm(*hair_);
    EXPECT_EQ(Looks()._hairSelectedIndex, 0);
    EXPECT_TRUE(Looks()._isFirstTimeHairCustomized);
    EXPECT_EQ(Player().HairFrontImage(), Data()._hairCollected[0]._frontHairImage);
    EXPECT_FALSE(Game().isAnyUIEnableOverGame);
    EXPECT_THAT(Lines(), ElementsAre("tone done", "hair done"));
    EXPECT_TRUE(reconfirm_->IsShown());

    reconfirm_->OnConfirmButtonClick();
    Frames(0.1);
    EXPECT_THAT(Lines(), ElementsAre("tone done", "hair done", "confirmed"));
    EXPECT_FALSE(reconfirm_->IsShown());
}

TEST_F(InitialCustomization, StartingAgainResetsTheSelectionAndRunsTheStartBlockAgain) {
    EnterChapter("first_look.json");
    Run("Look");
    tone_->RightArrowPressed();
    Confirm(*tone_);
    hair_->RightArrowPressed();
    Confirm(*hair_);
    Looks()._totalHairCollected = 5;
    ASSERT_TRUE(reconfirm_->IsShown());

    reconfirm_->OnResetCustomizationButtonClick();
    Frames(0.1);
    EXPECT_EQ(Looks()._bodyToneSelectedIndex, 0);
    EXPECT_EQ(Looks()._hairSelectedIndex, 0);
    EXPECT_EQ(Looks()._totalHairCollected, 4);
    EXPECT_EQ(Looks()._totalOutfitCollected, 3);
    EXPECT_FALSE(Looks()._isFirstTimeHairCustomized);
    EXPECT_TRUE(tone_->IsShown());  // the start block runs from its first panel
    EXPECT_EQ(tone_->index, 0);     // browsing starts at what is shown: the first tone again
    Confirm(*tone_);
    Confirm(*hair_);
    reconfirm_->OnConfirmButtonClick();  // the reconfirm block runs again and answers once
    Frames(0.1);
    EXPECT_THAT(Lines(), ElementsAre("tone done", "hair done", "tone done", "hair done", "confirmed"));
}

}  // namespace
}  // namespace game
