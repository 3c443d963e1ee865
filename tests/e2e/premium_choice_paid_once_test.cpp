// A premium choice is paid once in a run of a chapter, headless on the real content: chapter 1's
// "Look closer" (5 gems) and its curly hair at midnight (8 gems) are paid, and when the chapter
// is resumed at the save point before them (after the back key, and in a new process) they are
// offered again free. Finishing the chapter ends the run and its record of payments.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/game_manager.h"
#include "core/paid_choices.h"
#include "e2e/customization_journey_steps.h"
#include "e2e/journey_fixture.h"
#include "e2e/premium_journey_steps.h"
#include "engine/files.h"
#include "engine/json_record.h"

namespace game {
namespace {

namespace fs = std::filesystem;

class PremiumChoicePaidOnce : public journey::GameJourney {
protected:
    fs::path PaidFile() const { return folder_ / "saves" / "S1B1C1_save.paid.json"; }
    std::vector<std::string> Paid() const {
        PaidChoicesData data;
        auto text = engine::ReadText(PaidFile());
        if (!text || !engine::json::Read(*text, data)) return {};
        return data.choices;
    }
    void Choose(const std::string& label) {
        ASSERT_TRUE(journey::TapStoryUntilShown(*driver_, label)) << label << " never showed";
        ASSERT_TRUE(journey::TapAndWait(*driver_, label));
    }
    // Up to the letter's sketch: its menu offers "Look closer" on the second button.
    void ToTheSketch() {
        ASSERT_TRUE(journey::TapStoryUntilShown(*driver_, "Look closer"));
        EXPECT_TRUE(driver_->TextVisible("Leave it for now"));
    }
};

TEST_F(PremiumChoicePaidOnce, AResumedChapterOffersWhatWasPaidForFree) {
    ASSERT_TRUE(journey::EnterChapter(*driver_, "PLAY", "S1B1C1"));
    ASSERT_TRUE(journey::MeetTheMirror(*driver_, "Mira"));
    Choose("Open it right away");
    ToTheSketch();
    EXPECT_TRUE(journey::BadgeShown(*driver_, "Option1"));
    ASSERT_TRUE(journey::TapAndWait(*driver_, "Look closer"));
    EXPECT_EQ(journey::Gems(), 15);
    EXPECT_EQ(Paid(), std::vector<std::string>{"menu #118"});  // on disk as the gems went, by the option's id

    // Home while the photograph is looked at: the chapter resumes at the sketch.
    ASSERT_TRUE(journey::LeaveThroughBack(*driver_));
    EXPECT_EQ(journey::ReadProgress(folder_).gameManagerData._gemsData, 15);
    ASSERT_TRUE(journey::EnterChapter(*driver_, "RESUME", "S1B1C1"));
    ToTheSketch();
    EXPECT_FALSE(journey::BadgeShown(*driver_, "Option1"));  // no price on a choice already paid
    ASSERT_TRUE(journey::TapAndWait(*driver_, "Look closer"));
    EXPECT_EQ(journey::Gems(), 15);
    ASSERT_TRUE(journey::TapStoryUntilShown(*driver_, "Harbour office?"));

    // A new process on the same data folder: resumed from the slot, the choice is still paid.
    ASSERT_TRUE(journey::LeaveThroughBack(*driver_));
    driver_->Restart();
    driver_->Advance(3);
    // A new run resumes the chapter in progress from its slot, as the run that left it would.
    ASSERT_TRUE(journey::EnterChapter(*driver_, "RESUME", "S1B1C1"));
    ToTheSketch();
    EXPECT_FALSE(journey::BadgeShown(*driver_, "Option1"));
    ASSERT_TRUE(journey::TapAndWait(*driver_, "Look closer"));
    EXPECT_EQ(journey::Gems(), 15);

    // The curly hair at midnight: 8 gems once, then worn from the collection after a resume.
    Choose("Ask Silas about the lighthouse");
    ASSERT_TRUE(journey::TapStoryUntilShown(*driver_, "TAKE IT"));
    ASSERT_TRUE(journey::TapAndWait(*driver_, "SituationalHairPanelNext"));
    EXPECT_TRUE(driver_->TextVisible("Curly Puff"));
    EXPECT_TRUE(driver_->IsShown("SituationalHairPanelPriceTag"));
    ASSERT_TRUE(journey::TapAndWait(*driver_, "TAKE IT"));
    EXPECT_EQ(journey::Gems(), 7);
    ASSERT_TRUE(journey::TapStoryUntilShown(*driver_, "Curls it is."));
    ASSERT_TRUE(journey::LeaveThroughBack(*driver_));
    ASSERT_TRUE(journey::EnterChapter(*driver_, "RESUME", "S1B1C1"));
    ASSERT_TRUE(journey::TapStoryUntilShown(*driver_, "TAKE IT"));
    ASSERT_TRUE(journey::TapAndWait(*driver_, "SituationalHairPanelNext"));
    EXPECT_TRUE(driver_->TextVisible("Curly Puff"));
    EXPECT_FALSE(driver_->IsShown("SituationalHairPanelPriceTag"));  // owned: no price
    ASSERT_TRUE(journey::TapAndWait(*driver_, "TAKE IT"));
    EXPECT_EQ(journey::Gems(), 7);
    EXPECT_EQ(journey::ReadProgress(folder_).gameManagerData._gemsData, 7);

    // The end of the chapter ends its run: nothing stays recorded as paid.
    for (int i = 0; i < 80 && journey::ActiveScene(*driver_) != "CatalogScene"; ++i) {
        driver_->TapScreen();
        driver_->Advance(1.5);
    }
    ASSERT_EQ(journey::ActiveScene(*driver_), "CatalogScene");
    EXPECT_FALSE(fs::exists(PaidFile()));
}

}  // namespace
}  // namespace game
