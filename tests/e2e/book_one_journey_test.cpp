// The whole first book as a new player plays it, headless on the real content: chapters 1, 2 and 3
// in turn from the catalogue, a key each; the walk chosen at the station is kept in the book save
// across a restart, and the lighthouse says the line that follows from it; at the end every chapter
// card reads complete.
#include <stdlib.h>

#include <gtest/gtest.h>

#include "e2e/customization_journey_steps.h"
#include "e2e/journey_fixture.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>

#include "content/game_boot.h"
#include "core/book_flowchart_data.h"
#include "core/player_data.h"
#include "engine/analytics_service.h"
#include "engine/boot.h"
#include "engine/files.h"
#include "engine/game_object.h"
#include "engine/headless/headless_driver.h"
#include "engine/json_record.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/ui/text.h"

namespace game {
namespace {

namespace fs = std::filesystem;

constexpr const char* kWalkedLine = "I'll wait by the door: this part is yours.";
constexpr const char* kAloneLine = "Whatever waits up there, I'm meeting it alone.";

class BookOneJourney : public journey::GameJourney {
protected:

    std::string ActiveScene() const { return driver_->GetEngine().Scenes().ActiveSceneName(); }

    // Taps the story on until `label` can be tapped (a choice) or shows (a text); false after 40 taps.
    bool TapUntilShown(const std::string& label) {
        for (int i = 0; i < 40; ++i) {
            if (driver_->TextVisible(label) || driver_->IsShown(label)) return true;
            driver_->TapScreen();
            driver_->Advance(1.5);
        }
        return driver_->TextVisible(label) || driver_->IsShown(label);
    }

    // From the book panel: plays the current chapter (scene `scene`), taking `choices` in order, and
    // taps on until the game is back in the catalogue.
    void PlayChapter(const std::string& scene, std::initializer_list<const char*> choices) {
        ASSERT_TRUE(driver_->Tap("PLAY")) << "no playable chapter card for " << scene;
        driver_->Advance(4);  // the chapter loads behind the loading screen, its start block 2 s later
        ASSERT_EQ(ActiveScene(), scene);
        if (scene == "S1B1C1") {
            ASSERT_TRUE(journey::MeetTheMirror(*driver_, "Mira"));
        }
        for (const char* choice : choices) {
            ASSERT_TRUE(TapUntilShown(choice)) << scene << ": the choice '" << choice << "' never showed";
            ASSERT_TRUE(driver_->Tap(choice));
            driver_->Advance(1.5);
        }
        for (int i = 0; i < 40 && ActiveScene() != "CatalogScene"; ++i) {
            driver_->TapScreen();
            driver_->Advance(1.5);
        }
        driver_->Advance(3);
        ASSERT_EQ(ActiveScene(), "CatalogScene") << scene << " never came back to the catalogue";
        // The book panel greets a finished chapter with the feedback popup (and the last one with
        // the closing popup): this player closes them without rating.
        if (driver_->IsShown("ChapterFeedbackPopup")) {
            ASSERT_TRUE(driver_->Tap("FeedbackCloseButton"));
        }
        driver_->Advance(1);
        if (driver_->IsShown("ChapterEndPopup")) {
            ASSERT_TRUE(driver_->Tap("ChapterEndOkButton"));
        }
        driver_->Advance(1);
    }

    void OpenBook() {
        driver_->Advance(3);
        ASSERT_TRUE(driver_->Tap("READ"));
        driver_->Advance(1);
    }

    bool Said(const std::string& part) const {
        const auto& entries = driver_->TranscriptEntries();
        return std::any_of(entries.begin(), entries.end(),
                           [&](const engine::TranscriptEntry& e) { return e.text.find(part) != std::string::npos; });
    }
    PlayerData ProgressFile() const {
        PlayerData data;
        auto text = engine::ReadText(folder_ / "PlayerData.json");
        EXPECT_TRUE(text && engine::json::Read(*text, data));
        return data;
    }
    // The label of the play button on the book's chapter card `index` (from 0).
    std::string CardLabel(int index) const {
        engine::Scene* scene = driver_->GetEngine().Scenes().ActiveScene();
        engine::GameObject* card = scene ? scene->FindDeep("ChapterCard" + std::to_string(index)) : nullptr;
        engine::GameObject* label = card ? card->FindDeep("PlayLabel") : nullptr;
        auto* text = label ? label->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "(no card " + std::to_string(index) + ")";
    }
};

TEST_F(BookOneJourney, PlaysTheWholeBookAndTheLighthouseRemembersTheWalk) {
    OpenBook();
    PlayChapter("S1B1C1", {"Open it right away", "Leave it for now", "GO AS I AM"});
    EXPECT_TRUE(Said("Midnight, then. Whoever you are, I'll be there."));
    EXPECT_EQ(CardLabel(0), "COMPLETED");

    PlayChapter("S1B1C2", {"Walk with Wren", "Ask who sent her"});  // the premium choice: 5 gems
    EXPECT_TRUE(Said("Then they're already here."));
    EXPECT_TRUE(Said("pinned above the lens"));
    EXPECT_EQ(CardLabel(1), "COMPLETED");
    EXPECT_EQ(CardLabel(2), "PLAY");
    BookFlowchartData save;
    ASSERT_EQ(ReadBookSave(folder_ / "BookSaves" / "S1B1.json", save), BookSaveRead::Read);
    ASSERT_EQ(save.BoolVars().size(), 1u);
    EXPECT_EQ(save.BoolVars()[0].key, "walkedWithWren");
    EXPECT_TRUE(save.BoolVars()[0].value);

    // The lighthouse must learn of the walk from the book save on disk, not from memory.
    driver_->Restart();
    OpenBook();
    PlayChapter("S1B1C3", {"VisualOption2_1", "CONFIRM"});  // the first picture: ask her home
    EXPECT_TRUE(Said(kWalkedLine));
    EXPECT_FALSE(Said(kAloneLine));
    EXPECT_TRUE(Said("the summer begins."));

    for (int card = 0; card < 3; ++card) EXPECT_EQ(CardLabel(card), "COMPLETED") << "chapter card " << card;
    auto data = ProgressFile();
    ASSERT_FALSE(data._storyDatas.empty());
    EXPECT_EQ(data._storyDatas[0]._bookDatas[0]._currentChapterIndex, 3);
    EXPECT_TRUE(data.gameManagerData._isChapterEnd);
    EXPECT_EQ(data.gameManagerData._keysData, 0);   // three chapters, three keys
    EXPECT_EQ(data.gameManagerData._gemsData, 15);  // one premium choice in the book
}

TEST_F(BookOneJourney, GoingOnAloneGivesTheLighthouseTheOtherLine) {
    OpenBook();
    PlayChapter("S1B1C1", {"Wait until Theo leaves", "Leave it for now", "GO AS I AM"});
    PlayChapter("S1B1C2", {"Go on alone", "Let it wait"});
    PlayChapter("S1B1C3", {"VisualOption2_2", "CONFIRM"});  // the second picture: watch the light
    EXPECT_TRUE(Said(kAloneLine));
    EXPECT_FALSE(Said(kWalkedLine));
    EXPECT_EQ(CardLabel(2), "COMPLETED");
    EXPECT_EQ(ProgressFile().gameManagerData._gemsData, 20);  // free choices only
}

}  // namespace
}  // namespace game
