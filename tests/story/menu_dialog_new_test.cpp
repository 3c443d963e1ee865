// The game's menu: price badges and the price list, paying for a premium option, too few gems,
// hidden options keeping prices aligned, and a countdown that empties the price list.
#include "story/menu_dialog_new.h"

#include <gtest/gtest.h>

#include "story_box_scene.h"

namespace game::testing_support {
namespace {

class MenuTest : public BoxTest {
protected:
    engine::GameObject& Option(int i) { return *engine_->Scenes().ActiveScene()->FindDeep("Option" + std::to_string(i)); }
    void Press(int i) { Option(i).GetComponent<engine::Button>()->onClick.Raise(); }
    bool BadgeShown(int i) { return Option(i).Child(1)->ActiveSelf(); }
    std::string Price(int i) { return Option(i).Child(1)->Child(0)->GetComponent<engine::Text>()->text; }
    bool Reached(const std::string& record) {
        for (const auto& line : StoryTranscript())
            if (line.rfind(record + "@", 0) == 0) return true;
        return false;
    }
};

TEST_F(MenuTest, APremiumOptionShowsItsPriceAndTakesTheTemplatesLook) {
    EnterStory("box.json");
    Run("Choice");
    EXPECT_EQ(Menu()._premiumValue, (std::vector<int>{0, 5, 0}));
    EXPECT_FALSE(BadgeShown(0));
    EXPECT_TRUE(BadgeShown(1));
    EXPECT_EQ(Price(1), "5");
    EXPECT_FALSE(BadgeShown(2));
    EXPECT_EQ(Option(1).GetComponent<engine::Image>()->sprite, "story_option_premium");
    EXPECT_TRUE(Option(1).Child(0)->GetComponent<engine::Text>()->font.bold);
}

TEST_F(MenuTest, TooFewGemsLeaveTheMenuAndAnOrdinaryOptionIsStillFree) {
    Game().SetGems(4);
    WaitForAnalytics();
    EnterStory("box.json");
    Run("Choice");
    Menu().ShowTimer(10, nullptr);
    Press(1);
    Advance(0.1);
    EXPECT_EQ(Game().Gems(), 4);
    EXPECT_EQ(Menu().DisplayedOptionsCount(), 3);
    EXPECT_EQ(Menu()._premiumValue, (std::vector<int>{0, 5, 0}));
    Advance(11);
    EXPECT_EQ(Menu().DisplayedOptionsCount(), 3) << "the countdown kept running";
    Press(2);
    Advance(0.1);
    EXPECT_TRUE(Reached("leave"));
    EXPECT_EQ(Game().Gems(), 4);
    EXPECT_EQ(Data()._playerGameData->_totalPremiumChoices, 0);
    EXPECT_TRUE(EventsNamed("First_Premium_Choice").empty());
}

TEST_F(MenuTest, APaidPremiumOptionDeductsTheGemsAndReportsTheFirstPremiumChoice) {
    Game().SetGems(5);
    WaitForAnalytics();  // events are sent once the service's start-up check is done
    EnterStory("box.json");
    int shownBalance = -1;
    auto connection = MenuDialogNew::onGemsSpent.Subscribe([&](int gems) { shownBalance = gems; });
    Run("Choice");
    Press(1);
    Advance(0.1);
    EXPECT_TRUE(Reached("look"));
    EXPECT_EQ(Game().Gems(), 0);
    EXPECT_EQ(shownBalance, 0);
    EXPECT_EQ(Game().LastBlockName(), "Look");
    EXPECT_TRUE(Menu()._premiumValue.empty());
    EXPECT_FALSE(Menu().gameObject().ActiveSelf());
    auto first = EventsNamed("First_Premium_Choice");
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0]["params"]["chapter_ID_NodeName"], "Look");
    EXPECT_EQ(first[0]["params"]["product_Id"], 5);  // the price "5", sent as a number
    EXPECT_EQ(EventsNamed("Chapter_Progression").size(), 1u);
}

TEST_F(MenuTest, AHiddenOptionKeepsItsButtonAndPriceSoLaterPricesStayAligned) {
    Game().SetGems(5);
    EnterStory("box.json");
    Run("HiddenChoice");
    EXPECT_EQ(Menu()._premiumValue, (std::vector<int>{0, 3, 5}));
    EXPECT_FALSE(Option(1).ActiveSelf());
    EXPECT_EQ(Price(2), "5");
    Press(2);
    Advance(0.1);
    EXPECT_EQ(Game().Gems(), 0);
}

TEST_F(MenuTest, AMenuThatTimesOutLeavesAnEmptyPriceList) {
    EnterStory("box.json");
    Run("Choice");
    Menu().ShowTimer(1, nullptr);
    Advance(1.5);
    EXPECT_TRUE(Menu()._premiumValue.empty());
    Run("HiddenChoice");
    EXPECT_EQ(Menu()._premiumValue, (std::vector<int>{0, 3, 5}));
}

// A menu's buttons are reused by the next one: each shows only what its own option says.
TEST_F(MenuTest, EachMenuResetsTheButtonsTheLastOneUsed) {
    EnterStory("box.json");
    const auto label = [&](int i) { return Option(i).Child(0)->GetComponent<engine::Text>()->text; };
    const auto interactable = [&](int i) { return Option(i).GetComponent<engine::Button>()->interactable; };
    Run("Choice");
    Press(0);
    Advance(0.1);
    Run("HiddenChoice");  // a premium option after an ordinary one, a hidden one after a premium one
    EXPECT_EQ(Menu().DisplayedOptionsCount(), 2);
    EXPECT_FALSE(BadgeShown(0));
    EXPECT_FALSE(Option(1).ActiveSelf());
    EXPECT_TRUE(Option(2).ActiveSelf());
    EXPECT_TRUE(BadgeShown(2));
    EXPECT_EQ(Price(2), "5");
    EXPECT_EQ(label(2), "Look");
    Press(0);
    Advance(0.1);
    Run("TwoChoice");  // fewer options, ordinary ones where premium ones were
    EXPECT_EQ(Menu().DisplayedOptionsCount(), 2);
    EXPECT_EQ(label(0), "Stay");
    EXPECT_FALSE(interactable(0));
    EXPECT_EQ(label(1), "Go");
    EXPECT_TRUE(Option(1).ActiveSelf());
    EXPECT_TRUE(interactable(1));
    EXPECT_FALSE(BadgeShown(1));
    EXPECT_FALSE(Option(2).ActiveSelf());
    EXPECT_EQ(Menu()._premiumValue, (std::vector<int>{0, 0}));
    Press(2);  // the button the last menu offered "Look" on offers nothing now
    Advance(0.1);
    EXPECT_FALSE(Reached("look"));
    EXPECT_EQ(Menu().DisplayedOptionsCount(), 2);
    Press(1);
    Advance(0.1);
    EXPECT_TRUE(Reached("leave"));
}

// The template's button is found once for all the options that copy it, and found again when
// the button it was is gone.
TEST_F(MenuTest, ATemplateWithANewButtonLendsItsNewLook) {
    EnterStory("box.json");
    Run("Choice");
    EXPECT_EQ(Option(1).GetComponent<engine::Image>()->sprite, "story_option_premium");
    Press(0);
    Advance(0.1);
    engine::GameObject& look = *engine_->Scenes().ActiveScene()->FindDeep("PremiumLook");
    engine_->Destroy(*look.GetComponent<engine::Button>());
    Advance(0.1);
    look.AddComponent<engine::Button>();
    look.GetComponent<engine::Image>()->sprite = "story_option_gold";
    Run("Choice");
    EXPECT_EQ(Option(1).GetComponent<engine::Image>()->sprite, "story_option_gold");
    EXPECT_EQ(Option(0).GetComponent<engine::Image>()->sprite, "");  // no template: its own look
}

TEST_F(MenuTest, MoreOptionsThanButtonsAreRefused) {
    EnterStory("box.json");
    Run("Choice");
    EXPECT_FALSE(Menu().AddOption("Fourth", true, false, nullptr, nullptr, true, 9));
    EXPECT_EQ(Menu()._premiumValue.size(), 3u);
}

}  // namespace
}  // namespace game::testing_support
