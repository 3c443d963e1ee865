// The menu dialogue: the countdown that picks for the player, and refusing options past the
// last button.
#include "flowchart/menu_dialog.h"

#include <gtest/gtest.h>

#include "presentation_scene.h"

namespace presentation_test {
namespace {

// Works on the menu of the loaded story, so the tests see it filled by the flowchart's own
// commands and not by hand.
class MenuDialogTest : public SceneTest {
protected:
    // Taps four times to get from the start of the story to its menu. The count of taps belongs to
    // story.json: a line added before the menu there needs another tap here.
    void ReachMenu() {
        Boot("story.json");
        for (int i = 0; i < 4; ++i) driver->TapScreen();
        menu = &Get<flowchart::MenuDialog>("MenuDialog");
        ASSERT_EQ(menu->DisplayedOptionsCount(), 2);
    }
    flowchart::MenuDialog* menu = nullptr;
};

TEST_F(MenuDialogTest, ACountdownClearsTheMenuAndRunsItsBlock) {
    ReachMenu();
    auto& story = Get<flowchart::Flowchart>("Story");
    menu->ShowTimer(1, story.FindBlock("Tea"));
    auto& slider = Get<engine::Slider>("Timer");
    EXPECT_TRUE(driver->IsShown("Timer"));
    driver->Advance(0.5);
    EXPECT_NEAR(slider.NormalizedValue(), 0.5f, 0.05f);
    // Half of the second has passed and nothing is picked yet, so the transcript has not grown.
    EXPECT_EQ(Transcript().size(), 5u);

    // Together 1.1 seconds, just past the countdown of 1.
    driver->Advance(0.6);
    EXPECT_FALSE(menu->IsActive());
    EXPECT_EQ(menu->NextOptionIndex(), 0);
    EXPECT_FALSE(driver->IsShown("Timer"));
    EXPECT_EQ(Transcript().back(), "Rowan: Milk, no sugar.");
}

TEST_F(MenuDialogTest, APressStopsTheCountdown) {
    ReachMenu();
    auto& story = Get<flowchart::Flowchart>("Story");
    menu->ShowTimer(1, story.FindBlock("Tea"));
    ASSERT_TRUE(driver->Tap("Coffee for {w=60}Ann"));
    // Twice the countdown: had it kept running after the press, Tea would have been executed by
    // now.
    driver->Advance(2);
    EXPECT_EQ(Transcript().back(), "Rowan: Black, {w=60}Ann.");
    EXPECT_EQ(story.FindBlock("Tea")->ExecutionCount(), 0);
}

TEST_F(MenuDialogTest, RefusesOptionsPastTheLastButton) {
    ReachMenu();
    EXPECT_TRUE(menu->AddOption("four", true, false, nullptr));
    // The scene has five buttons and the story's menu takes three, one for an option that is not
    // displayed. These two take the rest but raise the displayed count only from 2 to 3, and "six"
    // finds no button.
    EXPECT_TRUE(menu->AddOption("five", true, true, nullptr));
    EXPECT_FALSE(menu->AddOption("six", true, false, nullptr));
    EXPECT_EQ(menu->DisplayedOptionsCount(), 3);
}

}  // namespace
}  // namespace presentation_test
