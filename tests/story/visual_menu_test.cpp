// The picture-choice menu: three options fill three slots of the third layout and stop the
// command's block; a premium option with too few gems keeps the menu open and pays nothing; an
// affordable one pays, starts its block and counts as the first premium choice; an ordinary
// option after it reports no gems spent; a premium option paid once is free when the menu is met
// again in the same run of the chapter, and a tap without the gems says how many are missing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/chapter_save_manager.h"
#include "customization/initial_customization_scene.h"
#include "story/effect_components.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "story/visual_menu_controller.h"

namespace game {
namespace {

using testing::ElementsAre;
using testing_support::CustomizationTest;
using testing_support::StoryTranscript;

// Builds a picture menu with five layouts in code, runs the block "Ask" to open it, and then plays
// the reader by selecting and confirming options. Each test starts with the menu open and "asked"
// in the transcript. Outcomes are read from the gem balance, the transcript, the last block name
// and the recorded events, so a choice is checked by its effects as well as by what the menu
// shows.
class VisualMenuTest : public CustomizationTest {
protected:
    void SetUp() override {
        CustomizationTest::SetUp();
        // The lambda stores raw pointers to components that the scene owns, so menu_ and toast_
        // may be used only while this scene is alive.
        EnterChapter("pictures.json", [this](engine::Scene& scene) {
            // The chapter's slots, beside which its paid choices are kept, and its toast banner.
            scene.CreateObject("SaveManager").AddComponent<ChapterSaveManager>().startScene = "S1B1C1";
            engine::GameObject& banner = scene.CreateObject("ToastBanner");
            toast_ = &banner.AddComponent<ToastController>();
            toast_->headingText = &banner.CreateChild("Heading").AddComponent<engine::Text>();
            toast_->bodyText = &banner.CreateChild("Body").AddComponent<engine::Text>();
            engine::GameObject& holder = scene.CreateObject("VisualMenuPanel");
            menu_ = &holder.AddComponent<VisualMenuController>();
            engine::GameObject& root = holder.CreateChild("Root");
            menu_->_root = &root;
            menu_->commonText = &root.CreateChild("Question").AddComponent<engine::Text>();
            menu_->PremiumBackgroud = "premium";
            menu_->NormalBackgroud = "normal";
            // The five parents are separate fields of the controller; their addresses are gathered
            // here so that the loop can assign them by index.
            engine::Weak<engine::GameObject>* groups[] = {&menu_->_optionGrounp1Parent, &menu_->_optionGrounp2Parent,
                                                          &menu_->_optionGrounp3Parent, &menu_->_optionGrounp4Parent,
                                                          &menu_->_optionGrounp5Parent};
            // Layout n gets n slots and lands at index n - 1 of both lists. A menu of three
            // options therefore uses Group3, whose slots the tests reach as Slot(2, 0) to Slot(2,
            // 2).
            for (int n = 1; n <= 5; ++n) {
                engine::GameObject& group = root.CreateChild("Group" + std::to_string(n));
                *groups[n - 1] = &group;
                OptionsUIReferences layout;
                for (int k = 0; k < n; ++k) {
                    engine::GameObject& slot = group.CreateChild("Slot" + std::to_string(k));
                    VisualChoiceUI ui;
                    ui._backgroundImg = &slot.AddComponent<engine::Image>();
                    ui._faceImg = &slot.CreateChild("Face").AddComponent<engine::Image>();
                    ui._clothImg = &slot.CreateChild("Cloth").AddComponent<engine::Image>();
                    layout._visualChoiceUI.push_back(ui);
                }
                menu_->_optionsUIReferences.push_back(layout);
                // Groups start switched off, so an active group in a test shows that the menu
                // turned it on.
                group.SetActive(false);
            }
            engine::GameObject& selection = root.CreateChild("Selection");
            selection.AddComponent<engine::Image>();
            menu_->selectedChoiceText = &selection.CreateChild("Text").AddComponent<engine::Text>();
            menu_->gemValueText = &selection.CreateChild("Price").AddComponent<engine::Text>();
            menu_->finalSelection = &selection;
            root.SetActive(false);
        });
        // The menu must be fully wired before the block runs, because the block's menu command
        // fills the slots.
        Run("Ask");
    }
    // Cuts each transcript line at its first '@', so tests compare only the text before it. A line
    // without '@' is kept whole, since find then returns npos.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const auto& line : StoryTranscript()) lines.push_back(line.substr(0, line.find('@')));
        return lines;
    }
    // Both indexes count from zero: Slot(2, 1) is the second picture of the three-option layout.
    const VisualChoiceUI& Slot(int layout, int k) const {
        return menu_->_optionsUIReferences[static_cast<std::size_t>(layout)]._visualChoiceUI[static_cast<std::size_t>(k)];
    }
    // Selects and confirms in one go, then lets frames run so that the chosen block can write to
    // the transcript. A refused confirmation goes through the same steps and leaves the menu open,
    // so Take can be called again.
    void Take(int option) {
        menu_->OptionSelected(option);
        menu_->FinalSelectionCompelted();
        Frames(0.1);
    }
    VisualMenuController* menu_ = nullptr;
    ToastController* toast_ = nullptr;
};

TEST_F(VisualMenuTest, ThreeOptionsFillTheThirdLayoutAndStopTheBlock) {
    EXPECT_TRUE(menu_->IsShown());
    EXPECT_TRUE(menu_->_optionGrounp3Parent.Get()->ActiveSelf());
    EXPECT_FALSE(menu_->_optionGrounp2Parent.Get()->ActiveSelf());
    EXPECT_EQ(menu_->commonText.Get()->text, "Which way?");
    EXPECT_EQ(Slot(2, 0)._faceImg.Get()->sprite, "face_a");
    EXPECT_EQ(Slot(2, 0)._clothImg.Get()->sprite, "cloth_a");
    EXPECT_EQ(Slot(2, 1)._backgroundImg.Get()->sprite, "premium");
    EXPECT_EQ(Slot(2, 2)._faceImg.Get()->sprite, "face_c");
    // Together with the single transcript line, this shows that the block ended at the menu and
    // did not wait inside it.
    EXPECT_FALSE(Chart()->FindBlock("Ask")->IsExecuting());
    EXPECT_THAT(Lines(), ElementsAre("asked"));
}

TEST_F(VisualMenuTest, APremiumPictureNeedsTheGemsAndAnOrdinaryOneAfterItSpendsNone) {
    // One gem below the price of 5, which is why the banner asks for exactly 5 - 4 = 1 more.
    Game().SetGems(4);
    Take(1);
    EXPECT_EQ(menu_->gemValueText.Get()->text, "5");
    EXPECT_TRUE(menu_->IsShown());
    EXPECT_EQ(Game().Gems(), 4);
    EXPECT_THAT(Lines(), ElementsAre("asked"));
    EXPECT_EQ(toast_->headingText.Get()->text, "Not enough gems");
    EXPECT_EQ(toast_->bodyText.Get()->text, "You need 1 more gem for this choice.");

    // The menu is still open after the refusal, so the ordinary option is taken from the same menu
    // without running "Ask" again.
    Take(0);
    EXPECT_FALSE(menu_->IsShown());
    EXPECT_EQ(Game().Gems(), 4);
    EXPECT_EQ(Game().LastBlockName(), "A");
    EXPECT_THAT(Lines(), ElementsAre("asked", "a"));
    // Only the ordinary choice is reported; the refused attempt left no event.
    ASSERT_EQ(EventsNamed("Choice_Made").size(), 1u);
    EXPECT_EQ(EventsNamed("Choice_Made")[0]["params"]["gems_Spent"], 0);
    EXPECT_TRUE(EventsNamed("First_Premium_Choice").empty());
}

TEST_F(VisualMenuTest, AnAffordablePremiumPictureIsPaidAndCountsAsTheFirstPremiumChoice) {
    // Exactly the price, the smallest balance that is enough: 5 - 5 leaves 0.
    Game().SetGems(5);
    Take(1);
    EXPECT_EQ(Game().Gems(), 0);
    EXPECT_EQ(Game().LastBlockName(), "B");
    EXPECT_THAT(Lines(), ElementsAre("asked", "b"));
    EXPECT_EQ(EventsNamed("First_Premium_Choice").size(), 1u);
}

TEST_F(VisualMenuTest, APaidPictureIsFreeWhenTheMenuIsMetAgainInTheSameRun) {
    Game().SetGems(5);
    Take(1);
    // With nothing left to pay with, the second pass can succeed only if the option is free.
    ASSERT_EQ(Game().Gems(), 0);

    Run("Ask");  // the same menu again, as after a resume at the save point before it
    Frames(0.1);
    EXPECT_EQ(Slot(2, 1)._backgroundImg.Get()->sprite, "normal");  // shown without its price
    // The two steps of Take are made separately here so that the price text can be read between
    // selecting and confirming.
    menu_->OptionSelected(1);
    EXPECT_EQ(menu_->gemValueText.Get()->text, "");
    menu_->FinalSelectionCompelted();
    Frames(0.1);
    EXPECT_FALSE(menu_->IsShown());
    EXPECT_EQ(Game().Gems(), 0);
    EXPECT_THAT(Lines(), ElementsAre("asked", "b", "asked", "b"));
    ASSERT_EQ(EventsNamed("Choice_Made").size(), 2u);
    // Index 1 is the second choice; the first one cost the 5 gems.
    EXPECT_EQ(EventsNamed("Choice_Made")[1]["params"]["gems_Spent"], 0);
}

}  // namespace
}  // namespace game
