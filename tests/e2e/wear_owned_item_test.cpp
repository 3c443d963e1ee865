// Wearing an item the player already owns, headless on the real content: chapter 5 opens on the
// festival dresses; with the evening gown in the collection (and too few gems to buy it), "WEAR
// THIS" puts the gown on without charging, saves the choice and re-dresses the portrait, and the
// story goes on in the gown's branch.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "customization/layered_portrait.h"
#include "e2e/customization_journey_steps.h"
#include "e2e/journey_fixture.h"
#include "e2e/premium_journey_steps.h"
#include "engine/ui/image.h"

namespace game {
namespace {

class WearOwnedItem : public journey::GameJourney {
protected:
    // A player at chapter 5 who owns all four outfits, wears the denim jacket and has 2 gems.
    void SetUp() override {
        journey::GameJourney::SetUp();
        journey::RebootWithProgress(driver_, folder_, [](PlayerData& data) {
            BookData book;
            book._currentChapterIndex = 4;  // chapters 1 to 4 finished
            book._chapterData.resize(5);
            StoryData story;
            story._bookDatas = {book};
            data._storyDatas = {story};
            data.gameManagerData._isChapterEnd = true;
            data.gameManagerData._gemsData = 2;
            auto& looks = data.playerCustomizationData;
            looks.playerCustomizeData._outFitCustomizationIndex = {0, 1, 2, 3};
            looks._totalCollectedOutFit = 4;
            looks._selectedOutFitIndex = 0;
        });
    }
    bool PortraitWears(const std::string& sprite) {
        auto portraits = driver_->GetEngine().FindObjectsOfType<CharacterPortraitPrefabController>();
        return std::any_of(portraits.begin(), portraits.end(), [&](CharacterPortraitPrefabController* p) {
            return p->clothSlot.Get() && p->clothSlot.Get()->sprite == sprite;
        });
    }
};

TEST_F(WearOwnedItem, AnOwnedPremiumOutfitIsWornSavedAndFree) {
    ASSERT_TRUE(journey::EnterChapter(*driver_, "PLAY", "S1B1C5"));
    ASSERT_TRUE(journey::TapStoryUntilShown(*driver_, "WEAR THIS"));
    ASSERT_TRUE(journey::TapAndWait(*driver_, "SituationalOutfitPanelNext"));
    ASSERT_TRUE(driver_->TextVisible("Evening Gown"));
    EXPECT_FALSE(driver_->IsShown("SituationalOutfitPanelPriceTag"));  // the player's own: no price

    ASSERT_TRUE(journey::TapAndWait(*driver_, "WEAR THIS"));
    EXPECT_FALSE(driver_->IsShown("SituationalOutfitPanel"));
    EXPECT_EQ(journey::Gems(), 2);
    const PlayerData saved = journey::ReadProgress(folder_);  // saved as it was chosen
    EXPECT_EQ(saved.playerCustomizationData._selectedOutFitIndex, 3);
    EXPECT_EQ(saved.playerCustomizationData._totalCollectedOutFit, 4);  // nothing collected twice
    EXPECT_EQ(saved.gameManagerData._gemsData, 2);
    EXPECT_TRUE(PortraitWears("outfit4"));
    EXPECT_FALSE(PortraitWears("outfit1"));
    EXPECT_TRUE(journey::TapStoryUntilShown(*driver_, "The gown. If the whole town's watching"));
}

}  // namespace
}  // namespace game
