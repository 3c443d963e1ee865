// A closed menu gets a run of options before it opens, headless on the real content (chapter 1's
// first menu): it opens with all of them, and it still opens with the options put on it when its
// block stops between two of them or an option fails on the way, so the story never waits on a
// menu that stays closed.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "e2e/customization_journey_steps.h"
#include "e2e/journey_fixture.h"
#include "e2e/premium_journey_steps.h"
#include "engine/game_object.h"
#include "engine/transcript.h"
#include "engine/ui/text.h"
#include "flowchart/block.h"
#include "flowchart/flowchart.h"
#include "flowchart/menu_dialog.h"

namespace game {
namespace {

class MenuOpensWithItsOptions : public journey::GameJourney {
protected:
    flowchart::MenuDialog* Menu() { return driver_->GetEngine().FindObjectOfType<flowchart::MenuDialog>(true); }
    // The shown options' labels, as the player reads them; "(closed)" when the menu is not open.
    std::string Shown() {
        flowchart::MenuDialog* menu = Menu();
        if (!menu || !menu->IsActive()) return "(closed)";
        std::string shown;
        for (int i = 0; engine::GameObject* option = driver_->GetEngine().Find("Option" + std::to_string(i)); ++i) {
            if (!option->ActiveInHierarchy()) continue;
            if (!shown.empty()) shown += " | ";
            engine::GameObject* label = option->FindDeep("Label");
            auto* text = label ? label->GetComponent<engine::Text>() : nullptr;
            shown += text ? text->text : "(no label)";
        }
        return shown;
    }
    // Runs `act` when the menu offers its `n`-th option from now (counted from 1).
    template <class Act>
    engine::Connection AtOption(int n, Act act) {
        return engine::Transcript::onEntry.Subscribe([this, n, act, offered = 0](const engine::TranscriptEntry& entry) mutable {
            if (entry.kind == engine::TranscriptKind::Option && ++offered == n) act();
        });
    }
    void StopRunningBlocks() {
        for (flowchart::Flowchart* chart : driver_->GetEngine().FindObjectsOfType<flowchart::Flowchart>())
            for (flowchart::Block* block : chart->GetExecutingBlocks()) chart->StopBlock(*block);
    }
    // Past the chapter's first menu: the menu has been open once, and is closed when the next
    // one's options come.
    void ReachTheSecondMenuFromTheFirst() {
        ASSERT_TRUE(journey::EnterChapter(*driver_, "PLAY", "S1B1C1"));
        ASSERT_TRUE(journey::MeetTheMirror(*driver_, "Mira"));
        ASSERT_TRUE(journey::TapStoryUntilShown(*driver_, "Open it right away"));
        EXPECT_EQ(Shown(), "Open it right away | Wait until Theo leaves");
        ASSERT_TRUE(journey::TapAndWait(*driver_, "Open it right away"));
        EXPECT_EQ(Shown(), "(closed)");
    }
};

TEST_F(MenuOpensWithItsOptions, AClosedMenuOpensWithAllItsOptions) {
    ReachTheSecondMenuFromTheFirst();
    ASSERT_TRUE(journey::TapStoryUntilShown(*driver_, "Look closer"));
    EXPECT_EQ(Shown(), "Leave it for now | Look closer");
}

// The block stops while the second menu's first option is offered: the second is never put on,
// the first shows.
TEST_F(MenuOpensWithItsOptions, ABlockStoppedBetweenTwoOptionsStillShowsTheFirst) {
    ReachTheSecondMenuFromTheFirst();
    engine::Connection stop = AtOption(1, [this] { StopRunningBlocks(); });
    ASSERT_TRUE(journey::TapStoryUntilShown(*driver_, "Leave it for now"));
    stop.Disconnect();
    EXPECT_EQ(Shown(), "Leave it for now");
}

// Offering the second menu's second option fails after its button got its label: the run stops
// there, and the menu opens with both buttons it filled, and takes a choice.
TEST_F(MenuOpensWithItsOptions, AnOptionThatFailsOnTheWayStillLeavesTheMenuOpen) {
    ReachTheSecondMenuFromTheFirst();
    engine::Connection fail = AtOption(2, [] { throw std::runtime_error("the option could not be told"); });
    ASSERT_TRUE(journey::TapStoryUntilShown(*driver_, "Leave it for now"));
    fail.Disconnect();
    EXPECT_EQ(Shown(), "Leave it for now | Look closer");
    ASSERT_TRUE(journey::TapAndWait(*driver_, "Leave it for now"));
    EXPECT_EQ(Shown(), "(closed)");
}

}  // namespace
}  // namespace game
