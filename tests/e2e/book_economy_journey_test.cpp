// The first book's economy as a new player meets it, headless on the real content: the road that
// never pays and the road that pays whenever it can, through all six chapters, rating each one for
// its reward and waiting on the key timer for chapters 4 to 6. The gems and keys at each chapter's
// end are those of the author's guide's table, and the book closes with the "To be continued" popup.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "core/player_data.h"
#include "e2e/customization_journey_steps.h"
#include "e2e/journey_fixture.h"
#include "e2e/premium_journey_steps.h"

namespace game {
namespace {

// One chapter of a road: what the player taps on the way (choices, panel arrows and buttons, in
// order), and the balances on the book panel once the chapter's reward is in.
struct ChapterLeg {
    const char* scene;
    std::vector<std::string> taps;
    int gems;
    int keys;
};

struct Road {
    const char* name;
    std::vector<ChapterLeg> chapters;
};

// A new player has 20 gems and 3 keys; rating a chapter pays 5 gems. The three starting keys open
// chapters 1 to 3, and each later chapter waits for the key timer.
const Road kRoads[] = {
    {"never_pays",
     {{"S1B1C1", {"Open it right away", "Leave it for now", "Ask Silas about the lighthouse", "GO AS I AM"},
       25, 2},
      {"S1B1C2", {"Walk with Wren", "Let it wait", "Let Theo come along", "Climb on quietly"}, 30, 1},
      {"S1B1C3", {"I missed you every day", "Let her wind it", "VisualOption2_1", "CONFIRM"}, 35, 0},
      {"S1B1C4",
       {"Bring Theo along", "Show him the sketch", "Take his word for it", "GO AS I AM",
        "Speak for the boats"},
       40, 0},
      {"S1B1C5",
       {"GO AS I AM", "Take Wren's night train", "Stay with Mum at the lens", "Tell him what you know",
        "Forgive him"},
       45, 0},
      {"S1B1C6",
       {"Read it aloud to them", "Stand beside Silas", "GO AS I AM", "Light the lamp for all three",
        "Take the keeper's key"},
       50, 0}}},
    // Pays for every premium scene and look it has the gems for when it meets it: the photograph (5)
    // and the curls (8) in chapter 1, Wren's answer (8), not the lamp (10, with 9), the logbook (12),
    // neither the gown (8) nor the gallery (15) with 7, and in chapter 6 the curls it owns, free, but
    // not the lanterns (20, with 12).
    {"pays_whenever_it_can",
     {{"S1B1C1",
       {"Open it right away", "Look closer", "Ask Silas about the lighthouse", "SituationalHairPanelNext",
        "TAKE IT"},
       12, 2},
      {"S1B1C2", {"Walk with Wren", "Ask who sent her", "Let Theo come along", "Climb on quietly"}, 9, 1},
      {"S1B1C3", {"I missed you every day", "Let her wind it", "VisualOption2_1", "CONFIRM"}, 14, 0},
      {"S1B1C4",
       {"Bring Theo along", "Show him the sketch", "Read the old logbook", "GO AS I AM",
        "Speak for the boats"},
       7, 0},
      {"S1B1C5",
       {"GO AS I AM", "Take Wren's night train", "Stay with Mum at the lens", "Tell him what you know",
        "Forgive him"},
       12, 0},
      {"S1B1C6",
       {"Read it to yourself first", "Let him face them alone", "SituationalHairPanelNext", "TAKE IT",
        "Light the lamp for all three", "Share it between you"},
       17, 0}}},
};

class BookEconomyJourney : public journey::GameJourney, public testing::WithParamInterface<Road> {
protected:
    std::string ActiveScene() const { return driver_->GetEngine().Scenes().ActiveSceneName(); }

    // Taps the story on until `label` can be tapped (a choice, a button) or shows; false after 80 taps.
    bool TapUntilShown(const std::string& label) {
        for (int i = 0; i < 80; ++i) {
            if (driver_->TextVisible(label) || driver_->IsShown(label)) return true;
            driver_->TapScreen();
            driver_->Advance(1.5);
        }
        return driver_->TextVisible(label) || driver_->IsShown(label);
    }

    void OpenBook() {
        driver_->Advance(3);
        ASSERT_TRUE(driver_->Tap("READ"));
        driver_->Advance(1);
    }

    // With every key spent, PLAY opens the out-of-keys popup; the player comes back once the key
    // timer has added one.
    void WaitForAKey() {
        ASSERT_TRUE(driver_->Tap("PLAY"));
        driver_->Advance(1);
        ASSERT_TRUE(driver_->IsShown("NotEnoughKeysPopup")) << "a new chapter opened without a key";
        ASSERT_TRUE(driver_->Tap("CLOSE"));
        driver_->Advance(1);
        driver_->MoveClock(std::chrono::hours{2});
        driver_->Restart();
        OpenBook();
    }

    // From the book panel: plays the chapter with the leg's taps back to the catalogue, and rates it
    // there for the chapter-end reward.
    void PlayAndRate(const ChapterLeg& leg) {
        ASSERT_TRUE(driver_->Tap("PLAY")) << "no playable chapter card for " << leg.scene;
        driver_->Advance(4);  // the chapter loads behind the loading screen, its start block 2 s later
        ASSERT_EQ(ActiveScene(), leg.scene);
        if (std::string(leg.scene) == "S1B1C1") {
            ASSERT_TRUE(journey::MeetTheMirror(*driver_, "Mira"));
        }
        for (const std::string& tap : leg.taps) {
            ASSERT_TRUE(TapUntilShown(tap)) << leg.scene << ": '" << tap << "' never showed";
            ASSERT_TRUE(driver_->Tap(tap)) << leg.scene << ": '" << tap << "' could not be tapped";
            driver_->Advance(1.5);
        }
        for (int i = 0; i < 80 && ActiveScene() != "CatalogScene"; ++i) {
            driver_->TapScreen();
            driver_->Advance(1.5);
        }
        driver_->Advance(3);
        ASSERT_EQ(ActiveScene(), "CatalogScene") << leg.scene << " never came back to the catalogue";
        ASSERT_TRUE(driver_->IsShown("ChapterFeedbackPopup")) << leg.scene;
        ASSERT_TRUE(driver_->Tap("RatingButton3"));
        ASSERT_TRUE(driver_->Tap("SUBMIT"));
        driver_->Advance(2);
    }
};

TEST_P(BookEconomyJourney, BalancesAtEachChapterEndFollowTheTable) {
    const Road& road = GetParam();
    OpenBook();
    for (std::size_t i = 0; i < road.chapters.size(); ++i) {
        const ChapterLeg& leg = road.chapters[i];
        if (i >= 3) {
            WaitForAKey();
            if (HasFatalFailure()) return;
        }
        PlayAndRate(leg);
        if (HasFatalFailure()) return;
        EXPECT_EQ(journey::Gems(), leg.gems) << leg.scene;
        EXPECT_EQ(GameManager::GameManager_()->Keys(), leg.keys) << leg.scene;
        const PlayerData saved = journey::ReadProgress(folder_);  // the reward is on disk at once
        EXPECT_EQ(saved.gameManagerData._gemsData, leg.gems) << leg.scene << ", in the progress file";
        EXPECT_EQ(saved.gameManagerData._keysData, leg.keys) << leg.scene << ", in the progress file";
    }
    // The last chapter's feedback gives way to the book's closing popup.
    ASSERT_TRUE(driver_->IsShown("ChapterEndPopup"));
    EXPECT_TRUE(driver_->TextVisible("To be continued"));
    ASSERT_TRUE(driver_->Tap("ChapterEndOkButton"));
    driver_->Advance(1);
    EXPECT_TRUE(driver_->IsShown("BookPanel"));
}

INSTANTIATE_TEST_SUITE_P(Roads, BookEconomyJourney, testing::ValuesIn(kRoads),
                         [](const testing::TestParamInfo<Road>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace game
