// The whole first book as a new player plays it, headless on the real content: chapters 1 to 6 in
// turn from the catalogue, a key each (the last three after the key timer refilled them); what was
// chosen in earlier chapters is kept in the book save across restarts, and later chapters say the
// lines that follow from it, up to the book's last scene; at the end every chapter card reads
// complete.
#include <stdlib.h>

#include <gtest/gtest.h>

#include "e2e/customization_journey_steps.h"
#include "e2e/journey_fixture.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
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
constexpr const char* kSecondLetterLine = "Oh, you have got to be joking.";  // chapter 5's last
constexpr const char* kLastLine = "The lamp still turns. And so do we.";
constexpr int kChapters = 6;

class BookOneJourney : public journey::GameJourney {
protected:

    std::string ActiveScene() const { return driver_->GetEngine().Scenes().ActiveSceneName(); }

    // Taps the story on until `label` can be tapped (a choice) or shows (a text); false after 80 taps.
    bool TapUntilShown(const std::string& label) {
        for (int i = 0; i < 80; ++i) {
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
        for (int i = 0; i < 80 && ActiveScene() != "CatalogScene"; ++i) {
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

    // Three starting keys open chapters 1 to 3; for the next one the player comes back after the
    // key timer has added one.
    void ComeBackWithAKey() {
        driver_->MoveClock(std::chrono::hours{2});
        driver_->Restart();
        OpenBook();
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

// A value the book save holds for `key`, or nullopt.
template <class Vars>
auto SavedValue(const Vars& vars, const std::string& key) -> std::optional<decltype(vars[0].value)> {
    for (const auto& var : vars)
        if (var.key == key) return var.value;
    return std::nullopt;
}

TEST_F(BookOneJourney, PlaysTheWholeBookAndLaterChaptersRememberEarlierChoices) {
    OpenBook();
    PlayChapter("S1B1C1", {"Open it right away", "Leave it for now", "Ask Silas about the lighthouse", "GO AS I AM"});
    EXPECT_TRUE(Said("Midnight, then. Whoever you are, I'll be there."));
    EXPECT_EQ(CardLabel(0), "COMPLETED");

    // The premium choice: 5 gems, and a clue to who wrote the letter.
    PlayChapter("S1B1C2", {"Walk with Wren", "Ask who sent her", "Let Theo come along", "Climb on quietly"});
    EXPECT_TRUE(Said("Then they're already here."));
    EXPECT_TRUE(Said("pinned above his desk"));
    EXPECT_TRUE(Said("You told me about the letter"));  // chapter 1's choice, read from the book save
    EXPECT_EQ(CardLabel(1), "COMPLETED");
    EXPECT_EQ(CardLabel(2), "PLAY");
    BookFlowchartData save;
    ASSERT_EQ(ReadBookSave(folder_ / "BookSaves" / "S1B1.json", save), BookSaveRead::Read);
    EXPECT_EQ(SavedValue(save.StringVars(), "playerName"), "Mira");
    EXPECT_EQ(SavedValue(save.BoolVars(), "theoTold"), true);
    EXPECT_EQ(SavedValue(save.BoolVars(), "walkedWithWren"), true);
    EXPECT_EQ(SavedValue(save.BoolVars(), "wrenHint"), true);
    EXPECT_EQ(SavedValue(save.BoolVars(), "theoCame"), true);
    EXPECT_EQ(SavedValue(save.IntVars(), "clues"), 2);

    // The lighthouse must learn of the walk from the book save on disk, not from memory.
    driver_->Restart();
    OpenBook();
    PlayChapter("S1B1C3", {"I missed you every day", "Let her wind it", "VisualOption2_1", "CONFIRM"});
    EXPECT_TRUE(Said(kWalkedLine));
    EXPECT_FALSE(Said(kAloneLine));
    EXPECT_TRUE(Said("A hundred and twelve steps."));  // Theo came along
    EXPECT_TRUE(Said("One of them is Wren, isn't it?"));
    EXPECT_TRUE(Said("this structure will be demolished at summer's end."));

    ComeBackWithAKey();
    // The second premium choice: the old logbook.
    PlayChapter("S1B1C4", {"Bring Theo along", "Show him the sketch", "Read the old logbook", "GO AS I AM",
                           "Speak for the boats"});
    EXPECT_TRUE(Said("I didn't sleep."));
    EXPECT_TRUE(Said("And here is the proof."));

    // Four clues by now: the player names the letter's writer herself.
    ComeBackWithAKey();
    PlayChapter("S1B1C5", {"GO AS I AM", "Take Wren's night train", "Stay with Mum at the lens",
                           "Tell him what you know", "Forgive him"});
    EXPECT_TRUE(Said("And Wren, your sister, waiting at the station"));
    EXPECT_TRUE(Said("And the log. Every storm night"));
    EXPECT_TRUE(Said("Come here, you old fool."));  // the bond built in chapter 3
    EXPECT_TRUE(Said(kSecondLetterLine));

    // The book's close hears from every chapter before it.
    ComeBackWithAKey();
    PlayChapter("S1B1C6", {"Read it aloud to them", "Stand beside Silas", "GO AS I AM",
                           "Light the lamp for all three", "Take the keeper's key"});
    EXPECT_TRUE(Said("Another letter. That's it."));                 // Theo was told in chapter 1
    EXPECT_TRUE(Said("Today my brother does the talking."));         // Wren's hint in chapter 2
    EXPECT_TRUE(Said("Still awful. Still worth it."));               // Theo climbed in chapter 2
    EXPECT_TRUE(Said("asking who kept the light"));                  // the town was not told in chapter 4
    EXPECT_TRUE(Said("It's all in the harbour log."));               // the logbook read in chapter 4
    EXPECT_TRUE(Said("on the evening train"));                       // Wren's train in chapter 5
    EXPECT_TRUE(Said("Gran would be so proud of you."));             // the bond of chapters 3 and 6
    EXPECT_TRUE(Said(kLastLine));

    for (int card = 0; card < kChapters; ++card) EXPECT_EQ(CardLabel(card), "COMPLETED") << "chapter card " << card;
    auto data = ProgressFile();
    ASSERT_FALSE(data._storyDatas.empty());
    EXPECT_EQ(data._storyDatas[0]._bookDatas[0]._currentChapterIndex, kChapters);
    EXPECT_TRUE(data.gameManagerData._isChapterEnd);
    EXPECT_EQ(data.gameManagerData._keysData, 0);  // three starting keys and three from the timer
    EXPECT_EQ(data.gameManagerData._gemsData, 0);  // premium choices of 8 and 12 gems, no feedback rated
}

TEST_F(BookOneJourney, TheOtherRoadGivesTheOtherLines) {
    OpenBook();
    PlayChapter("S1B1C1", {"Wait until Theo leaves", "Leave it for now", "Keep the letter to yourself", "GO AS I AM"});
    PlayChapter("S1B1C2", {"Go on alone", "Let it wait", "Send Theo home", "Call out to the lighthouse"});
    EXPECT_TRUE(Said("Double glazing."));  // the letter was kept from Theo in chapter 1
    PlayChapter("S1B1C3", {"Why didn't you come home?", "Let her wind it", "VisualOption2_2", "CONFIRM"});
    EXPECT_TRUE(Said(kAloneLine));
    EXPECT_FALSE(Said(kWalkedLine));
    EXPECT_FALSE(Said("A hundred and twelve steps."));
    EXPECT_EQ(CardLabel(2), "COMPLETED");

    ComeBackWithAKey();
    PlayChapter("S1B1C4", {"Tell Theo to mind the shop", "Appeal to his heart", "Take his word for it", "GO AS I AM",
                           "Tell them about Mum"});
    EXPECT_TRUE(Said("Mum. Up there. This whole time."));
    EXPECT_TRUE(Said("Sightings. Stories."));  // no logbook to show the Board

    // No clues: Silas has to tell it himself, and Mum is slower to forgive.
    ComeBackWithAKey();
    PlayChapter("S1B1C5", {"GO AS I AM", "Run for the cliff path", "Stay with Mum at the lens", "Ask him why he came",
                           "Let Mum decide in her time"});
    EXPECT_TRUE(Said("The letter under your door. The sketch. That was me."));
    EXPECT_TRUE(Said("Ask me tomorrow."));
    EXPECT_FALSE(Said("Come here, you old fool."));
    EXPECT_TRUE(Said("WELCOME HOME, KEEPER"));  // the town was told in chapter 4
    EXPECT_TRUE(Said(kSecondLetterLine));
    EXPECT_EQ(CardLabel(4), "COMPLETED");

    ComeBackWithAKey();
    PlayChapter("S1B1C6", {"Read it to yourself first", "Let him face them alone", "GO AS I AM",
                           "Light the lamp for all three", "Share it between you"});
    EXPECT_TRUE(Said("More double glazing?"));
    EXPECT_TRUE(Said("Stubborn as the tide"));
    EXPECT_TRUE(Said("They know who kept the light."));
    EXPECT_TRUE(Said("You might have warned me."));
    EXPECT_TRUE(Said("They came up the cliff path on foot"));
    EXPECT_FALSE(Said("The photograph of you waving"));  // no photograph was seen in chapter 1
    EXPECT_TRUE(Said("Now I can stop counting the turns."));
    EXPECT_TRUE(Said(kLastLine));
    EXPECT_EQ(CardLabel(5), "COMPLETED");
    EXPECT_EQ(ProgressFile().gameManagerData._gemsData, 20);  // free choices only
}

}  // namespace
}  // namespace game
