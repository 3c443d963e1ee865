// The choice buttons are reused from one menu to the next, headless on the real content: in
// chapter 1 an ordinary menu, then the sketch's menu with "Look closer" at 5 gems on the same
// second button, then an ordinary one again; each button shows its own option's label, price and
// state only, and a button the menu does not use stays hidden.
#include <gtest/gtest.h>

#include <string>

#include "e2e/customization_journey_steps.h"
#include "e2e/journey_fixture.h"
#include "e2e/premium_journey_steps.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "flowchart/menu_dialog.h"

namespace game {
namespace {

class OptionButtonsFollowEachMenu : public journey::GameJourney {
protected:
    engine::GameObject* Option(int i) { return driver_->GetEngine().Find("Option" + std::to_string(i)); }
    std::string Label(int i) {
        engine::GameObject* option = Option(i);
        auto* label = option ? option->FindDeep("Label")->GetComponent<engine::Text>() : nullptr;
        return label ? label->text : "(none)";
    }
    std::string Price(int i) {
        engine::GameObject* price = Option(i) ? Option(i)->FindDeep("PriceText") : nullptr;
        auto* text = price ? price->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "(none)";
    }
    // The menu as the player sees it: each shown button's label, with its price when it has one.
    std::string Shown() {
        std::string shown;
        for (int i = 0; Option(i); ++i) {
            if (!Option(i)->ActiveInHierarchy()) continue;
            if (!shown.empty()) shown += " | ";
            shown += Label(i);
            if (journey::BadgeShown(*driver_, "Option" + std::to_string(i))) shown += " [" + Price(i) + "]";
            if (!Option(i)->GetComponent<engine::Button>()->interactable) shown += " (off)";
        }
        return shown;
    }
    int Displayed() {
        auto* menu = driver_->GetEngine().FindObjectOfType<flowchart::MenuDialog>(true);
        return menu ? menu->DisplayedOptionsCount() : -1;
    }
};

TEST_F(OptionButtonsFollowEachMenu, APremiumMenuBetweenOrdinaryOnesShowsOnlyItsOwnPrice) {
    ASSERT_TRUE(journey::EnterChapter(*driver_, "PLAY", "S1B1C1"));
    ASSERT_TRUE(journey::MeetTheMirror(*driver_, "Mira"));
    ASSERT_TRUE(journey::TapStoryUntilShown(*driver_, "Open it right away"));
    EXPECT_EQ(Shown(), "Open it right away | Wait until Theo leaves");
    EXPECT_EQ(Displayed(), 2);
    ASSERT_TRUE(journey::TapAndWait(*driver_, "Open it right away"));
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(Displayed(), 0);

    ASSERT_TRUE(journey::TapStoryUntilShown(*driver_, "Look closer"));
    EXPECT_EQ(Shown(), "Leave it for now | Look closer [5]");
    ASSERT_TRUE(journey::TapAndWait(*driver_, "Look closer"));
    EXPECT_EQ(journey::Gems(), 15);

    ASSERT_TRUE(journey::TapStoryUntilShown(*driver_, "Ask Silas about the lighthouse"));
    EXPECT_EQ(Shown(), "Ask Silas about the lighthouse | Keep the letter to yourself");
    EXPECT_EQ(Displayed(), 2);
    ASSERT_TRUE(journey::TapAndWait(*driver_, "Keep the letter to yourself"));
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(journey::Gems(), 15);  // the second button's old price is not asked again
}

// Resumed before the sketch after paying: the same option comes back free, on a button that
// showed its price the last time.
TEST_F(OptionButtonsFollowEachMenu, AChoiceAlreadyPaidForComesBackWithoutItsPrice) {
    ASSERT_TRUE(journey::EnterChapter(*driver_, "PLAY", "S1B1C1"));
    ASSERT_TRUE(journey::MeetTheMirror(*driver_, "Mira"));
    ASSERT_TRUE(journey::TapStoryUntilShown(*driver_, "Open it right away"));
    ASSERT_TRUE(journey::TapAndWait(*driver_, "Open it right away"));
    ASSERT_TRUE(journey::TapStoryUntilShown(*driver_, "Look closer"));
    EXPECT_EQ(Shown(), "Leave it for now | Look closer [5]");
    ASSERT_TRUE(journey::TapAndWait(*driver_, "Look closer"));
    ASSERT_TRUE(journey::LeaveThroughBack(*driver_));
    ASSERT_TRUE(journey::EnterChapter(*driver_, "RESUME", "S1B1C1"));
    ASSERT_TRUE(journey::TapStoryUntilShown(*driver_, "Look closer"));
    EXPECT_EQ(Shown(), "Leave it for now | Look closer");
    ASSERT_TRUE(journey::TapAndWait(*driver_, "Look closer"));
    EXPECT_EQ(journey::Gems(), 15);
}

}  // namespace
}  // namespace game
