// A premium picture option or situational offer, once paid, stays paid when a content update
// renames the block that offers it, headless on a copy of the real content: the player pays, the
// process ends, the update renames the block, and RESUME meets the same choice free. A record
// written by the block's old name (a player's file from before) still counts.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/paid_choices.h"
#include "e2e/crafted_progress.h"
#include "e2e/customization_journey_steps.h"
#include "e2e/journey_fixture.h"
#include "e2e/premium_journey_steps.h"
#include "engine/analytics_service.h"
#include "engine/files.h"
#include "engine/game_object.h"
#include "engine/headless/headless_driver.h"
#include "engine/json_record.h"
#include "engine/log.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Chapter 3's picture menu with its first option ("Ask her to come home") priced at 6 gems.
const std::vector<std::pair<std::string, std::string>> kPremiumComeHome = {
    {R"({"_choiceDesText":"Ask her to come home","_premiumValue":"0",)",
     R"({"_choiceDesText":"Ask her to come home","_premiumValue":"6",)"},
    {R"("_isPreminumChoice":false,"_targetBlock":"ComeHome")", R"("_isPreminumChoice":true,"_targetBlock":"ComeHome")"},
};

class PaidOffersSurviveBlockRename : public journey::EditedContentJourney {
protected:
    PaidOffersSurviveBlockRename() : EditedContentJourney("paid-rename") {}

    void EditChapter(const std::string& scene, const std::vector<std::pair<std::string, std::string>>& edits) {
        const fs::path file = content_ / "chapters" / (scene + ".story");
        std::string text = engine::ReadText(file).value_or("");
        for (const auto& [from, to] : edits) journey::ReplaceAll(text, from, to);
        ASSERT_TRUE(engine::WriteText(file, text));
    }
    std::vector<std::string> Paid(const std::string& scene) const {
        PaidChoicesData data;
        auto text = engine::ReadText(data_ / "saves" / (scene + "_save.paid.json"));
        if (!text || !engine::json::Read(*text, data)) return {};
        return data.choices;
    }
    bool Shown(const std::string& name) const {
        engine::GameObject* object = driver_->GetEngine().Find(name);
        return object && object->ActiveInHierarchy();
    }
    void Choose(const std::string& label) {
        ASSERT_TRUE(journey::TapStoryUntilShown(*driver_, label)) << label;
        ASSERT_TRUE(journey::TapAndWait(*driver_, label)) << label;
    }
    // Chapter 3's picture menu up, the first picture tapped: whether its price shows.
    bool PriceOfComingHomeShown() {
        Choose("Let her wind it");
        EXPECT_TRUE(journey::TapStoryUntilShown(*driver_, "How do you meet her?"));
        EXPECT_TRUE(journey::TapAndWait(*driver_, "VisualOption2_1"));
        EXPECT_TRUE(driver_->TextVisible("Ask her to come home"));
        return Shown("VisualMenuPriceIcon");
    }
    void ConfirmAndPlayOn() {
        ASSERT_TRUE(journey::TapAndWait(*driver_, "VisualMenuConfirm"));
        ASSERT_TRUE(journey::TapStoryUntilShown(*driver_, "Come home, Mum. The lamp can spare you for breakfast."));
    }

};

TEST_F(PaidOffersSurviveBlockRename, APaidPictureOptionIsFreeAfterItsBlockIsRenamed) {
    EditChapter("S1B1C3", kPremiumComeHome);
    journey::WriteProgressAtChapter(data_, 2, "Robin");
    Start();
    ASSERT_TRUE(journey::EnterChapter(*driver_, "PLAY", "S1B1C3"));
    Choose("Why didn't you come home?");
    EXPECT_TRUE(PriceOfComingHomeShown());
    ConfirmAndPlayOn();
    EXPECT_EQ(journey::Gems(), 14);
    EXPECT_EQ(Paid("S1B1C3"), std::vector<std::string>{"visual menu #173/0"});
    ASSERT_TRUE(journey::LeaveThroughBack(*driver_));
    Stop();

    // The update renames the block of the picture menu; the resume starts at the save point
    // before it.
    EditChapter("S1B1C3", {{"== Meet #244", "== Reunion #244"}, {"-> Meet ", "-> Reunion "}});
    Start();
    ASSERT_TRUE(journey::EnterChapter(*driver_, "RESUME", "S1B1C3"));
    EXPECT_FALSE(PriceOfComingHomeShown());
    ConfirmAndPlayOn();
    EXPECT_EQ(journey::Gems(), 14);
    EXPECT_EQ(journey::ReadProgress(data_).gameManagerData._gemsData, 14);
}

TEST_F(PaidOffersSurviveBlockRename, APictureOptionRecordedByItsBlockStillCounts) {
    // A player's file from before: the option named by its block, place and description.
    EditChapter("S1B1C3", kPremiumComeHome);
    journey::WriteProgressAtChapter(data_, 2, "Robin");
    Start();
    ASSERT_TRUE(journey::EnterChapter(*driver_, "PLAY", "S1B1C3"));
    Choose("Why didn't you come home?");
    ASSERT_TRUE(PaidChoices::RecordInCurrentChapter(PaidChoices::ChoiceId("Meet", 0, "Ask her to come home")));
    EXPECT_FALSE(PriceOfComingHomeShown());
    ConfirmAndPlayOn();
    EXPECT_EQ(journey::Gems(), 20);
}

TEST_F(PaidOffersSurviveBlockRename, APaidHairOfferIsFreeAfterItsBlockIsRenamed) {
    // Chapter 1's curly hair at midnight, 8 gems.
    Start();
    ASSERT_TRUE(journey::EnterChapter(*driver_, "PLAY", "S1B1C1"));
    ASSERT_TRUE(journey::MeetTheMirror(*driver_, "Robin"));
    for (const char* choice : {"Open it right away", "Leave it for now", "Ask Silas about the lighthouse"})
        Choose(choice);
    ASSERT_TRUE(journey::TapStoryUntilShown(*driver_, "TAKE IT"));
    ASSERT_TRUE(journey::TapAndWait(*driver_, "SituationalHairPanelNext"));
    EXPECT_TRUE(driver_->TextVisible("Curly Puff"));
    EXPECT_TRUE(Shown("SituationalHairPanelPriceTag"));
    ASSERT_TRUE(journey::TapAndWait(*driver_, "TAKE IT"));
    EXPECT_EQ(journey::Gems(), 12);
    EXPECT_EQ(Paid("S1B1C1"), std::vector<std::string>{"customisation #249/5"});
    ASSERT_TRUE(journey::TapStoryUntilShown(*driver_, "Curls it is."));
    ASSERT_TRUE(journey::LeaveThroughBack(*driver_));
    Stop();

    EditChapter("S1B1C1", {{"== Midnight #295", "== Nightfall #295"}, {"-> Midnight ", "-> Nightfall "}});
    Start();
    ASSERT_TRUE(journey::EnterChapter(*driver_, "RESUME", "S1B1C1"));
    ASSERT_TRUE(journey::TapStoryUntilShown(*driver_, "TAKE IT"));
    ASSERT_TRUE(journey::TapAndWait(*driver_, "SituationalHairPanelNext"));
    EXPECT_TRUE(driver_->TextVisible("Curly Puff"));
    EXPECT_FALSE(Shown("SituationalHairPanelPriceTag"));
    ASSERT_TRUE(journey::TapAndWait(*driver_, "TAKE IT"));
    ASSERT_TRUE(journey::TapStoryUntilShown(*driver_, "Curls it is."));
    EXPECT_EQ(journey::Gems(), 12);
    EXPECT_EQ(journey::ReadProgress(data_).gameManagerData._gemsData, 12);
}

}  // namespace
}  // namespace game
