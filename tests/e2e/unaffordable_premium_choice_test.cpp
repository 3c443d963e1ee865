// A premium choice the player cannot afford answers, headless on the real content: a player with
// 2 gems sees the balance beside chapter 1's priced option, and a tap on "Look closer" (5 gems)
// or on the curly hair's "TAKE IT" (8 gems) says how many gems are missing and leaves the menu or
// panel open, with nothing paid; the free answers still go on.
#include <gtest/gtest.h>

#include <string>

#include "e2e/customization_journey_steps.h"
#include "e2e/journey_fixture.h"
#include "e2e/premium_journey_steps.h"
#include "engine/game_object.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/text.h"

namespace game {
namespace {

class UnaffordablePremiumChoice : public journey::GameJourney {
protected:
    void SetUp() override {
        journey::GameJourney::SetUp();
        journey::RebootWithProgress(driver_, folder_, [](PlayerData& data) { data.gameManagerData._gemsData = 2; });
    }
    std::string GemCounter() {
        if (!driver_->IsShown("GemHUD")) return "(hidden)";
        engine::GameObject* text = driver_->GetEngine().Find("GemHUDText");
        auto* label = text ? text->GetComponent<engine::Text>() : nullptr;
        return label ? label->text : "(no text)";
    }
};

TEST_F(UnaffordablePremiumChoice, SaysHowManyGemsAreMissingAndKeepsTheChoiceOpen) {
    ASSERT_TRUE(journey::EnterChapter(*driver_, "PLAY", "S1B1C1"));
    ASSERT_TRUE(journey::MeetTheMirror(*driver_, "Mira"));
    ASSERT_TRUE(journey::TapStoryUntilShown(*driver_, "Open it right away"));
    EXPECT_EQ(GemCounter(), "(hidden)");  // a menu without a price does not show it
    ASSERT_TRUE(journey::TapAndWait(*driver_, "Open it right away"));

    // The text menu: the balance beside the price, a notice, the menu still there.
    ASSERT_TRUE(journey::TapStoryUntilShown(*driver_, "Look closer"));
    EXPECT_EQ(GemCounter(), "2");
    ASSERT_TRUE(driver_->Tap("Look closer"));
    driver_->Advance(0.5);
    EXPECT_TRUE(driver_->TextVisible("Not enough gems"));
    EXPECT_TRUE(driver_->TextVisible("You need 3 more gems for this choice."));
    EXPECT_TRUE(driver_->TextVisible("Look closer"));
    EXPECT_TRUE(driver_->TextVisible("Leave it for now"));
    EXPECT_EQ(journey::Gems(), 2);
    // The notice settles clear of the balance it speaks of.
    {
        engine::GameObject* notice = driver_->GetEngine().Find("ToastPanel");
        engine::GameObject* counter = driver_->GetEngine().Find("GemHUD");
        ASSERT_TRUE(notice && counter);
        const engine::Rect a = engine::ScreenRect(*notice), b = engine::ScreenRect(*counter);
        EXPECT_FALSE(a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height)
            << "the notice at (" << a.x << ", " << a.y << ") covers the gem counter at (" << b.x << ", " << b.y << ")";
    }
    driver_->Advance(4);
    EXPECT_FALSE(driver_->TextVisible("You need 3 more gems"));  // the notice goes by itself
    EXPECT_TRUE(driver_->TextVisible("Look closer"));
    ASSERT_TRUE(journey::TapAndWait(*driver_, "Leave it for now"));
    EXPECT_FALSE(driver_->TextVisible("Look closer"));
    EXPECT_EQ(GemCounter(), "(hidden)");

    // The situational panel: the same notice for the curly hair, the panel stays for another answer.
    ASSERT_TRUE(journey::TapStoryUntilShown(*driver_, "Ask Silas about the lighthouse"));
    ASSERT_TRUE(journey::TapAndWait(*driver_, "Ask Silas about the lighthouse"));
    ASSERT_TRUE(journey::TapStoryUntilShown(*driver_, "TAKE IT"));
    ASSERT_TRUE(journey::TapAndWait(*driver_, "SituationalHairPanelNext"));
    ASSERT_TRUE(driver_->TextVisible("Curly Puff"));
    ASSERT_TRUE(driver_->Tap("TAKE IT"));
    driver_->Advance(0.5);
    EXPECT_TRUE(driver_->TextVisible("You need 6 more gems for this choice."));
    EXPECT_TRUE(driver_->IsShown("SituationalHairPanel"));
    EXPECT_EQ(journey::Gems(), 2);
    ASSERT_TRUE(journey::TapAndWait(*driver_, "GO AS I AM"));
    EXPECT_FALSE(driver_->IsShown("SituationalHairPanel"));
    EXPECT_EQ(journey::ReadProgress(folder_).gameManagerData._gemsData, 2);
}

}  // namespace
}  // namespace game
