// A new player's own character, headless on the real content: chapter 1 opens on the mirror, the
// player browses to a skin tone, hair and outfit, confirms, and types a name; the story speaks the
// name, the progress file keeps the look, and a premium hairstyle before midnight costs gems and
// joins the collection. Starting the look again returns every panel to the first choices.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/player_data.h"
#include "e2e/customization_journey_steps.h"
#include "e2e/journey_fixture.h"
#include "engine/files.h"
#include "engine/json_record.h"

namespace game {
namespace {

class CustomizationJourney : public journey::GameJourney {
protected:
    void OpenChapterOne() {
        driver_->Advance(3);
        ASSERT_TRUE(driver_->Tap("READ"));
        driver_->Advance(1);
        ASSERT_TRUE(driver_->Tap("PLAY"));
        driver_->Advance(4);
        ASSERT_EQ(driver_->GetEngine().Scenes().ActiveSceneName(), "S1B1C1");
    }
    bool Said(const std::string& part) const {
        const auto& entries = driver_->TranscriptEntries();
        return std::any_of(entries.begin(), entries.end(),
                           [&](const engine::TranscriptEntry& e) { return e.text.find(part) != std::string::npos; });
    }
    bool SaidBy(const std::string& speaker, const std::string& part) const {
        const auto& entries = driver_->TranscriptEntries();
        return std::any_of(entries.begin(), entries.end(), [&](const engine::TranscriptEntry& e) {
            return e.speaker == speaker && e.text.find(part) != std::string::npos;
        });
    }
    PlayerData ProgressFile() const {
        PlayerData data;
        auto text = engine::ReadText(folder_ / "PlayerData.json");
        EXPECT_TRUE(text && engine::json::Read(*text, data));
        return data;
    }
    void Choose(const std::string& label) {
        ASSERT_TRUE(journey::TapStoryUntilShown(*driver_, label)) << label << " never showed";
        ASSERT_TRUE(journey::TapAndWait(*driver_, label));
    }
};

TEST_F(CustomizationJourney, ANewPlayerDressesNamesAndPaysForAPremiumHairstyle) {
    OpenChapterOne();
    journey::LookChoice look;
    look.tone = {"BodyTonePanelNext"};                 // the second tone
    look.hair = {"HairPanelNext", "HairPanelNext"};    // the third collected hair
    look.outfit = {"OutfitPanelPrevious"};             // wraps round to the last of three outfits
    ASSERT_TRUE(journey::MeetTheMirror(*driver_, "Ada", look));

    ASSERT_TRUE(journey::TapStoryUntilShown(*driver_, "Open it right away"));
    EXPECT_TRUE(SaidBy("Theo", "Ada! This was wedged under the door."));
    EXPECT_TRUE(Said("What should Ada do with the letter?"));
    PlayerData saved = ProgressFile();  // written as the look was confirmed
    EXPECT_EQ(saved.playerCustomizationData._selectedBodyToneIndex, 1);
    EXPECT_EQ(saved.playerCustomizationData._selectedHairIndex, 2);
    EXPECT_EQ(saved.playerCustomizationData._selectedOutFitIndex, 2);
    EXPECT_TRUE(saved.playerCustomizationData._isFirstTimeHairCustomized);
    EXPECT_EQ(saved.gameManagerData._playerName, "Ada");

    ASSERT_TRUE(journey::TapAndWait(*driver_, "Open it right away"));
    Choose("Leave it for now");
    Choose("Keep the letter to yourself");
    ASSERT_TRUE(journey::TapStoryUntilShown(*driver_, "TAKE IT"));
    EXPECT_TRUE(driver_->TextVisible("Braided Crown"));
    ASSERT_TRUE(journey::TapAndWait(*driver_, "SituationalHairPanelNext"));
    EXPECT_TRUE(driver_->TextVisible("Curly Puff"));
    EXPECT_TRUE(driver_->TextVisible("8"));  // the price tag
    ASSERT_TRUE(journey::TapAndWait(*driver_, "TAKE IT"));
    ASSERT_TRUE(journey::TapStoryUntilShown(*driver_, "Midnight, then."));
    EXPECT_TRUE(SaidBy("Ada", "Curls it is."));

    saved = ProgressFile();  // written as the story left for the point
    EXPECT_EQ(saved.gameManagerData._gemsData, 12);
    EXPECT_EQ(saved.playerCustomizationData._totalCollectedHair, 5);
    EXPECT_EQ(saved.playerCustomizationData._selectedHairIndex, 4);
    ASSERT_EQ(saved.playerCustomizationData.playerCustomizeData._hairCustomizationIndex.size(), 5u);
    EXPECT_EQ(saved.playerCustomizationData.playerCustomizeData._hairCustomizationIndex.back(), 5);
}

TEST_F(CustomizationJourney, StartingAgainReturnsToTheFirstChoices) {
    OpenChapterOne();
    ASSERT_TRUE(journey::TapStoryUntilShown(*driver_, "CHOOSE TONE"));
    ASSERT_TRUE(journey::TapAndWait(*driver_, "BodyTonePanelNext"));
    EXPECT_TRUE(driver_->TextVisible("Honey"));
    ASSERT_TRUE(journey::TapAndWait(*driver_, "CHOOSE TONE"));
    ASSERT_TRUE(journey::TapAndWait(*driver_, "CHOOSE HAIR"));
    ASSERT_TRUE(journey::TapAndWait(*driver_, "CHOOSE OUTFIT"));
    ASSERT_TRUE(journey::TapAndWait(*driver_, "START AGAIN"));

    // The mirror again, on the first tone; the browse position is still where the player left it.
    ASSERT_TRUE(driver_->TextVisible("CHOOSE TONE"));
    EXPECT_TRUE(driver_->TextVisible("Porcelain"));
    EXPECT_FALSE(driver_->IsShown("NamePanel"));
}

}  // namespace
}  // namespace game
