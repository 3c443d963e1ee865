// Every customisation panel opens at the saved selection's position: CHOOSE keeps what the panel
// shows, and the arrows move from it. Played on the mirror after START AGAIN, and on the
// overarching hair panel of the in-game HUD.
#include <gtest/gtest.h>

#include <string>

#include "core/player_data_manager.h"
#include "e2e/customization_journey_steps.h"
#include "e2e/journey_fixture.h"

namespace game {
namespace {

class CustomizationPanelsOpenAtSelection : public journey::GameJourney {
protected:
    void OpenChapterOne() {
        driver_->Advance(3);
        ASSERT_TRUE(driver_->Tap("READ"));
        driver_->Advance(1);
        ASSERT_TRUE(driver_->Tap("PLAY"));
        driver_->Advance(4);
        ASSERT_EQ(driver_->GetEngine().Scenes().ActiveSceneName(), "S1B1C1");
    }
    const PlayerCustomizationSO& Looks() { return *PlayerDataManager::_playerDataManager()._playerCustomizationData; }
};

TEST_F(CustomizationPanelsOpenAtSelection, AfterStartAgainChooseKeepsTheShownLookAndNextMovesOne) {
    OpenChapterOne();
    ASSERT_TRUE(journey::TapStoryUntilShown(*driver_, "CHOOSE TONE"));
    ASSERT_TRUE(journey::TapAndWait(*driver_, "BodyTonePanelNext"));
    ASSERT_TRUE(journey::TapAndWait(*driver_, "CHOOSE TONE"));
    ASSERT_TRUE(journey::TapAndWait(*driver_, "HairPanelNext"));
    ASSERT_TRUE(journey::TapAndWait(*driver_, "CHOOSE HAIR"));
    ASSERT_TRUE(journey::TapAndWait(*driver_, "CHOOSE OUTFIT"));
    ASSERT_TRUE(journey::TapAndWait(*driver_, "START AGAIN"));

    // The mirror shows the first tone again; Next is the second, not the third.
    ASSERT_TRUE(driver_->TextVisible("Porcelain"));
    ASSERT_TRUE(journey::TapAndWait(*driver_, "BodyTonePanelNext"));
    EXPECT_TRUE(driver_->TextVisible("Honey"));
    EXPECT_FALSE(driver_->TextVisible("Umber"));
    ASSERT_TRUE(journey::TapAndWait(*driver_, "BodyTonePanelPrevious"));
    EXPECT_TRUE(driver_->TextVisible("Porcelain"));
    ASSERT_TRUE(journey::TapAndWait(*driver_, "CHOOSE TONE"));
    // The hair panel shows the first hair: choosing it without browsing keeps it.
    EXPECT_TRUE(driver_->TextVisible("Short Bob"));
    ASSERT_TRUE(journey::TapAndWait(*driver_, "CHOOSE HAIR"));
    ASSERT_TRUE(journey::TapAndWait(*driver_, "CHOOSE OUTFIT"));
    EXPECT_EQ(Looks()._bodyToneSelectedIndex, 0);
    EXPECT_EQ(Looks()._hairSelectedIndex, 0);
    EXPECT_EQ(Looks()._outfitSelectedIndex, 0);
}

TEST_F(CustomizationPanelsOpenAtSelection, TheOverarchingHairPanelBrowsesFromTheWornHair) {
    OpenChapterOne();
    journey::LookChoice look;
    look.hair = {"HairPanelNext", "HairPanelNext"};  // the Ponytail
    ASSERT_TRUE(journey::MeetTheMirror(*driver_, "Ada", look));
    ASSERT_EQ(Looks()._hairSelectedIndex, 2);
    // The chapter's HUD comes with the chapter after the first look: leave and resume it.
    ASSERT_TRUE(journey::TapStoryUntilShown(*driver_, "Open it right away"));
    driver_->Back();
    driver_->Advance(2);
    ASSERT_TRUE(journey::TapAndWait(*driver_, "RESUME"));
    driver_->Advance(3);
    ASSERT_EQ(driver_->GetEngine().Scenes().ActiveSceneName(), "S1B1C1");
    driver_->Advance(8);  // idle: the HUD slides in
    ASSERT_TRUE(journey::TapAndWait(*driver_, "HUDCustomizationButton"));
    ASSERT_TRUE(journey::TapAndWait(*driver_, "OverarchingHair"));
    ASSERT_TRUE(driver_->TextVisible("Ponytail"));

    ASSERT_TRUE(journey::TapAndWait(*driver_, "OverarchingHairPanelNext"));
    EXPECT_TRUE(driver_->TextVisible("Pixie Cut"));
    ASSERT_TRUE(journey::TapAndWait(*driver_, "OverarchingHairPanelPrevious"));
    EXPECT_TRUE(driver_->TextVisible("Ponytail"));
    ASSERT_TRUE(journey::TapAndWait(*driver_, "OverarchingHairPanelConfirm"));
    EXPECT_EQ(Looks()._hairSelectedIndex, 2) << "CHOOSE keeps the hair the panel showed";
}

}  // namespace
}  // namespace game
