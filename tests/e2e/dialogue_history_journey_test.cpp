// The dialogue history as a reader meets it in chapter 1, headless on the real content: the HUD's
// history button opens the chapter's lines so far with their speakers, the story holds while it is
// open, it scrolls and closes with back; the window's history key opens it too; and after leaving
// the chapter and resuming it, the lines and the choice made before the save point are back.
#include <gtest/gtest.h>

#include "e2e/customization_journey_steps.h"
#include "e2e/journey_fixture.h"

#include <string>
#include <vector>

#include "content/history_panel.h"
#include "engine/input.h"
#include "engine/ui/text.h"

namespace game {
namespace {

class DialogueHistoryJourney : public journey::GameJourney {
protected:
    std::string Scene() { return driver_->GetEngine().Scenes().ActiveSceneName(); }
    void OpenChapterOne(const char* button) {
        driver_->Advance(3);
        ASSERT_TRUE(driver_->Tap("READ"));
        driver_->Advance(1);
        ASSERT_TRUE(driver_->Tap(button));
        driver_->Advance(4);  // the chapter loads behind the loading screen, its start block 2 s later
        ASSERT_EQ(Scene(), "S1B1C1");
    }
    // Waits for the HUD to slide in, then opens the history from it.
    void OpenHistoryFromHud() {
        driver_->Advance(5);
        ASSERT_TRUE(driver_->IsShown("HUDBar"));
        ASSERT_TRUE(driver_->Tap("HUDHistoryButton"));
        driver_->Advance(0.5);
        ASSERT_TRUE(driver_->IsShown(kHistoryPopupObject));
    }
    void PressHistoryKey() {
        auto& input = driver_->GetEngine().GetInput();
        input.Push(engine::InputEvent::KeyPress(engine::InputEvent::Type::KeyDown, engine::Key::H));
        driver_->Advance(0.1);
        input.Push(engine::InputEvent::KeyPress(engine::InputEvent::Type::KeyUp, engine::Key::H));
        driver_->Advance(0.5);
    }
    // The rows of the popup as they read, top to bottom, empty rows left out.
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        for (int i = 1; i <= kHistoryRows; ++i) {
            auto* row = driver_->GetEngine().Find("HistoryRow" + std::to_string(i));
            auto* text = row ? row->GetComponent<engine::Text>() : nullptr;
            if (text && !text->text.empty()) rows.push_back(text->text);
        }
        return rows;
    }
    std::string Position() {
        auto* o = driver_->GetEngine().Find(kHistoryPositionObject);
        auto* text = o ? o->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : std::string();
    }
    bool RowShown(const std::string& row) {
        const auto rows = Rows();
        return std::find(rows.begin(), rows.end(), row) != rows.end();
    }
};

TEST_F(DialogueHistoryJourney, ShowsTheLinesSoFarHoldsTheStoryScrollsAndClosesWithBack) {
    OpenChapterOne("PLAY");
    ASSERT_TRUE(journey::MeetTheMirror(*driver_, "Mira"));
    ASSERT_TRUE(journey::TapStoryUntilShown(*driver_, "Open it right away"));

    OpenHistoryFromHud();
    // The newest entries at the bottom: the question and the two options, said in words.
    const auto newest = Rows();
    ASSERT_EQ(newest.size(), static_cast<std::size_t>(kHistoryRows));
    EXPECT_EQ(newest.back(), "Option: Wait until Theo leaves");
    EXPECT_EQ(newest[newest.size() - 2], "Option: Open it right away");
    EXPECT_EQ(newest[newest.size() - 3], "What should Mira do with the letter?");
    EXPECT_TRUE(RowShown("Theo: Someone wrote it in wax pencil. Like the fishermen use on their crates."));
    const std::string position = Position();
    EXPECT_EQ(position.rfind("Lines ", 0), 0u) << position;

    // Taps on the history do not reach the story, nor do the minutes the reader spends in it.
    const std::size_t said = driver_->TranscriptEntries().size();
    driver_->TapScreen();
    driver_->Advance(10);
    EXPECT_EQ(driver_->TranscriptEntries().size(), said);
    EXPECT_TRUE(driver_->IsShown(kHistoryPopupObject));

    // Scrolling up reaches the chapter's first lines, before the mirror; down comes back.
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(driver_->Tap(kHistoryUpButtonObject));
    EXPECT_EQ(Rows().front(), "Rain drummed on the bakery windows before the ovens were even warm.");
    EXPECT_EQ(Position().rfind("Lines 1-8 of ", 0), 0u) << Position();
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(driver_->Tap(kHistoryDownButtonObject));
    EXPECT_EQ(Rows(), newest);

    // Back closes the history only: the chapter stays, and the choice can be made.
    driver_->Back();
    driver_->Advance(0.5);
    EXPECT_FALSE(driver_->IsShown(kHistoryPopupObject));
    EXPECT_EQ(Scene(), "S1B1C1");
    ASSERT_TRUE(driver_->Tap("Open it right away"));
    driver_->Advance(1.5);

    // The window's history key opens and closes it as well; the choice taken is marked.
    PressHistoryKey();
    ASSERT_TRUE(driver_->IsShown(kHistoryPopupObject));
    EXPECT_TRUE(RowShown("You chose: Open it right away"));
    EXPECT_TRUE(RowShown("Option: Wait until Theo leaves"));
    PressHistoryKey();
    EXPECT_FALSE(driver_->IsShown(kHistoryPopupObject));
}

TEST_F(DialogueHistoryJourney, ComesBackWithTheSaveSlotAfterAResume) {
    OpenChapterOne("PLAY");
    ASSERT_TRUE(journey::MeetTheMirror(*driver_, "Mira"));
    ASSERT_TRUE(journey::TapStoryUntilShown(*driver_, "Open it right away"));
    ASSERT_TRUE(driver_->Tap("Open it right away"));
    driver_->Advance(1.5);
    // Past the next save point: the letter's sketch, and the premium option after it.
    ASSERT_TRUE(journey::TapStoryUntilShown(*driver_, "Look closer"));

    // Leave through the back key, then resume in a new process.
    driver_->Back();
    driver_->Advance(3);
    ASSERT_EQ(Scene(), "CatalogScene");
    driver_->Restart();
    OpenChapterOne("RESUME");
    driver_->Advance(2);

    OpenHistoryFromHud();
    // The lines and the choice from before the save point, then the ones the resume showed again.
    for (int i = 0; i < 40; ++i) ASSERT_TRUE(driver_->Tap(kHistoryUpButtonObject));
    EXPECT_EQ(Rows().front(), "Rain drummed on the bakery windows before the ovens were even warm.");
    bool sawChoice = false, sawTheo = false;
    for (int i = 0; i < 40; ++i) {
        sawChoice = sawChoice || RowShown("You chose: Open it right away");
        sawTheo = sawTheo || RowShown("Theo: Everyone said Old Bill had been at the rum.");
        ASSERT_TRUE(driver_->Tap(kHistoryDownButtonObject));
    }
    EXPECT_TRUE(sawChoice);
    EXPECT_TRUE(sawTheo);
    EXPECT_TRUE(RowShown("Mira: Nobody has lit that lamp in twenty years."))  // after the save point
        << testing::PrintToString(Rows());
}

}  // namespace
}  // namespace game
