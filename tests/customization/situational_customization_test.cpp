// Situational customisation: a free new hair is collected, selected and worn; a premium new hair
// costing every gem is paid; an owned premium hair is worn, saved and free; only the first premium
// choice is reported; too few gems leave the panel open; the go-as-is answer keeps the look; the
// arrows follow the offer count. Each answer starts its block and the command's own block goes on.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/player_data.h"
#include "customization/initial_customization_scene.h"

namespace game {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;
using testing_support::CustomizationTest;
using testing_support::StoryTranscript;

class SituationalCustomization : public CustomizationTest {
protected:
    void SetUp() override {
        CustomizationTest::SetUp();
        EnterChapter("night.json");
        Run("Night");
    }
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const auto& line : StoryTranscript()) lines.push_back(line.substr(0, line.find('@')));
        return lines;
    }
};

TEST_F(SituationalCustomization, AFreeNewHairIsCollectedLastSelectedAndWorn) {
    ASSERT_TRUE(situationalHair_->gameObject().ActiveSelf());
    EXPECT_TRUE(Game().isAnyUIEnableOverGame);
    const PlayerHairSO& braid = Looks()._playerHairSO[4];
    EXPECT_EQ(situationalHair_->_playerHairData[0]._playerHairData, braid);  // filled from the catalogue by id

    situationalHair_->ChooseSituationalCharacterHair();
    Frames(0.1);
    EXPECT_EQ(Looks()._totalHairCollected, 5);
    EXPECT_EQ(Looks()._hairSelectedIndex, 4);
    EXPECT_EQ(Data().playerCustomizeDataIndex._hairCustomizationIndex.back(), braid._hairIndex);
    EXPECT_EQ(Data()._hairCollected.back(), braid);
    EXPECT_EQ(Player().HairBackImage(), braid._backHairImage);
    EXPECT_FALSE(situationalHair_->gameObject().ActiveSelf());
    EXPECT_FALSE(Game().isAnyUIEnableOverGame);
    EXPECT_EQ(Game().LastBlockName(), "Night");
    EXPECT_THAT(Lines(), UnorderedElementsAre("night", "braid", "after"));
    ASSERT_EQ(EventsNamed("Choice_Made").size(), 1u);
    EXPECT_NE(EventsNamed("Choice_Made")[0]["params"].dump().find("PlayerSituationalHairData"), std::string::npos);
    EXPECT_EQ(Game().Gems(), 20);
}

TEST_F(SituationalCustomization, APremiumNewHairCostingEveryGemIsPaidAndWorn) {
    Game().SetGems(8);
    situationalHair_->RightArrowPressed();
    situationalHair_->ChooseSituationalCharacterHair();
    Frames(0.1);
    EXPECT_EQ(Game().Gems(), 0);
    EXPECT_EQ(Looks()._totalHairCollected, 5);
    EXPECT_EQ(Player().HairBackImage(), "hair6_back");
    EXPECT_THAT(Lines(), UnorderedElementsAre("night", "curly", "after"));
    const auto first = EventsNamed("First_Premium_Choice");
    ASSERT_EQ(first.size(), 1u);
    // The node is the block of the situational command, the product id the price.
    EXPECT_EQ(first[0]["params"]["chapter_ID_NodeName"], "Night") << first[0].dump();
    EXPECT_EQ(first[0]["params"]["product_Id"].dump(), "8") << first[0].dump();
}

TEST_F(SituationalCustomization, AnOwnedPremiumHairIsWornSavedAndFree) {
    Game().SetGems(0);
    situationalHair_->RightArrowPressed();
    situationalHair_->RightArrowPressed();
    situationalHair_->ChooseSituationalCharacterHair();
    Frames(0.1);
    EXPECT_EQ(Game().Gems(), 0);
    EXPECT_EQ(Looks()._hairSelectedIndex, 1);  // hair 1 is second in the collection
    EXPECT_EQ(Looks()._totalHairCollected, 4);
    EXPECT_EQ(Player().HairBackImage(), "hair2_back");
    EXPECT_THAT(Lines(), UnorderedElementsAre("night", "owned", "after"));
    EXPECT_TRUE(EventsNamed("First_Premium_Choice").empty());
    PlayerData saved;
    ASSERT_TRUE(engine::json::Read(testing_support::ReadFile(folder_ / "PlayerData.json"), saved));
    EXPECT_EQ(saved.playerCustomizationData._selectedHairIndex, 1);
}

TEST_F(SituationalCustomization, OnlyTheFirstPremiumChoiceOfThePlayersLifeIsReported) {
    Game().SetGems(16);
    Data()._playerGameData->_totalPremiumChoices = 1;  // a premium choice was made in an earlier chapter
    situationalHair_->RightArrowPressed();
    situationalHair_->ChooseSituationalCharacterHair();
    Frames(0.1);
    EXPECT_EQ(Game().Gems(), 8);
    EXPECT_EQ(Data()._playerGameData->_totalPremiumChoices, 2);
    EXPECT_TRUE(EventsNamed("First_Premium_Choice").empty());
}

TEST_F(SituationalCustomization, ASingleOfferHidesTheArrowsAndSeveralWrapRound) {
    engine::GameObject& left = situationalHair_->gameObject().CreateChild("Left");
    engine::GameObject& right = situationalHair_->gameObject().CreateChild("Right");
    situationalHair_->leftArrowButton = &left;
    situationalHair_->rightArrowButton = &right;
    situationalHair_->OnShow();
    EXPECT_TRUE(left.ActiveSelf());
    EXPECT_TRUE(right.ActiveSelf());
    situationalHair_->RightArrowPressed();
    situationalHair_->RightArrowPressed();
    situationalHair_->RightArrowPressed();
    EXPECT_EQ(situationalHair_->index, 0);  // from the last offer back to the first
    situationalHair_->LeftArrowPressed();
    EXPECT_EQ(situationalHair_->index, 2);

    situationalHair_->_playerHairData.resize(1);
    situationalHair_->OnShow();
    EXPECT_FALSE(left.ActiveSelf());
    EXPECT_FALSE(right.ActiveSelf());
}

TEST_F(SituationalCustomization, TooFewGemsLeaveThePanelOpenAndPayNothing) {
    Game().SetGems(7);
    situationalHair_->RightArrowPressed();
    situationalHair_->ChooseSituationalCharacterHair();
    Frames(0.1);
    EXPECT_EQ(Game().Gems(), 7);
    EXPECT_TRUE(situationalHair_->gameObject().ActiveSelf());
    EXPECT_TRUE(Game().isAnyUIEnableOverGame);
    EXPECT_THAT(Lines(), ElementsAre("night"));
    EXPECT_TRUE(EventsNamed("Choice_Made").empty());
}

TEST_F(SituationalCustomization, GoingAsIsKeepsTheLookAndStartsItsBlock) {
    situationalHair_->OnGoAsIsButtonClicked();
    Frames(0.1);
    EXPECT_EQ(Looks()._totalHairCollected, 4);
    EXPECT_THAT(Lines(), UnorderedElementsAre("night", "as is", "after"));
    EXPECT_EQ(EventsNamed("Choice_Made").size(), 1u);
}

}  // namespace
}  // namespace game
