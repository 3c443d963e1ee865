// The overarching customisation as the chapter scene builds it: the menu opened over the story,
// its buttons into the hair and outfit panels and back, the device back key, and a confirmed
// hair reaching the player, the player's portrait object on the stage and the menu's preview.
#include "content/chapter_customization.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "core/story_scene_fixture.h"
#include "customization/character_new.h"
#include "customization/customization_commands.h"
#include "customization/layered_portrait.h"
#include "customization/layered_portrait_template.h"
#include "customization/overarching_customization.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "flowchart/flowchart.h"
#include "flowchart/flowchart_loader.h"
#include "story/layered_portrait_controller.h"

namespace game {
namespace {

using testing_support::StoryTest;

// Sets up a small chapter with a player, a stage, the customisation menu and a flowchart, then
// drives the menu through its buttons and the back key. The tests look at what is shown, at the
// saved look and at what the player wears.
class OverarchingMenu : public StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        LoadCatalog();
        // Only registers the builder; the scene is built when Enter loads it below, after the
        // catalog is in.
        engine_->Scenes().Register("S1B1C1", [](engine::Scene& scene) {
            auto& player = scene.CreateObject("Player").AddComponent<CharacterNew>();
            player.nameText = "Player";
            engine::GameObject& stageObject = scene.CreateObject("Stage");
            auto& stage = stageObject.AddComponent<PortraitControllerNewNew>();
            engine::GameObject& portraits = stageObject.CreateChild("Portraits");
            // The player already stands on the stage.
            engine::GameObject& object = BuildLayeredPortraitTemplate(portraits, "Player");
            object.SetActive(true);
            // The stage is told of the portrait by hand, since no chart command has brought it on.
            stage.CharacterPrefabs().push_back(&object);
            // Built before the flowchart is loaded, because the chart's object names are looked up
            // in this scene.
            BuildChapterCustomization(scene);

            auto& chart = scene.CreateObject("Chapter").AddComponent<flowchart::Flowchart>();
            flowchart::LoadOptions options;
            options.findObject = flowchart::SceneObjectResolver(scene);
            const auto file = std::filesystem::path(STORY_TEST_DATA) / "customization" / "overarching.json";
            flowchart::CommandRegistry registry = testing_support::StoryRegistry();
            // Added to the story's commands before the file is read, so that the chart's
            // customisation commands are known to the reader.
            RegisterCustomizationCommands(registry);
            // Read once on its own so that errors in the file fail with their messages. A failed
            // assertion here leaves only this builder, not SetUp, and the chart then stays
            // unloaded.
            const flowchart::FlowchartLoadResult read = flowchart::ReadFlowchartFile(file, registry, options);
            ASSERT_TRUE(read.ok) << testing::PrintToString(read.errors);
            flowchart::LoadFlowchart(chart, file, registry, options);
        });
        Enter("S1B1C1");
        Run("Start");
        controller_ = engine_->FindObjectOfType<OverarchingCustomizationController>();
        ASSERT_NE(controller_, nullptr);
        // The event belongs to the class, not to the controller found above. Keeping every value
        // in order lets a test compare the whole sequence, not just the last state.
        opened_ = OverarchingCustomizationController::onOverarchingHairCustomizatoin.Subscribe(
            [this](bool isOverarching) { announced_.push_back(isOverarching); });
    }

    // Turns seconds into frames at sixty a second, rounded to the nearest: 0.5 gives 30.5, cut to
    // 30 frames.
    void Frames(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) engine_->Frame(engine::Engine::kStepSeconds);
    }
    // Presses the button directly, without a touch on the screen, so it does not show whether
    // something covers the button. A missing button ends this helper, but the test that called it
    // goes on.
    void Tap(const std::string& button) {
        engine::GameObject* object = engine_->Find(button);
        ASSERT_NE(object, nullptr) << button << " is not on screen";
        object->GetComponent<engine::Button>()->Press();
        Frames(0.5);  // the preview animations finish
    }
    // Key down and key up go in separate frames, so that one press is over before the next begins
    // and two calls count as two presses.
    void PressBack() {
        engine_->GetInput().Push(engine::InputEvent::KeyPress(engine::InputEvent::Type::KeyDown, engine::Key::Back));
        engine_->Frame(engine::Engine::kStepSeconds);
        engine_->GetInput().Push(engine::InputEvent::KeyPress(engine::InputEvent::Type::KeyUp, engine::Key::Back));
        engine_->Frame(engine::Engine::kStepSeconds);
    }
    // False both for an object that is not found and for one that is switched off, itself or
    // through a parent.
    bool Shown(const std::string& name) const {
        engine::GameObject* object = engine_->Find(name);
        return object && object->ActiveInHierarchy();
    }
    CharacterNew& Player() const { return *engine_->Find("Player")->GetComponent<CharacterNew>(); }
    // The first child of Portraits is the player's portrait that SetUp put there; another child
    // placed before it would break this.
    CharacterPortraitPrefabController& PlayerPortrait() const {
        return *engine_->Find("Portraits")->Child(0)->GetComponent<CharacterPortraitPrefabController>();
    }
    // Refers to the live saved look, so a test that compares before and after must take a copy
    // first.
    PlayerCustomizationSO& Looks() const { return *Data()._playerCustomizationData; }

    OverarchingCustomizationController* controller_ = nullptr;
    engine::Connection opened_;
    // What the event announced, oldest first: true for opened, false for closed.
    std::vector<bool> announced_;
};

TEST_F(OverarchingMenu, OpeningAndClosingWithoutAChangeLeavesTheLookAndGivesTheTapsBack) {
    // A copy, not a reference; otherwise the checks at the end would compare the look with itself.
    const PlayerCustomizationSO before = Looks();
    const std::string worn = Player().HairBackImage();
    controller_->ShowOverarchingCustomisationPanel();
    EXPECT_TRUE(Shown("OverarchingMenuRoot"));
    EXPECT_TRUE(Shown("OverarchingBackground"));
    // This flag is up for as long as the menu or one of its panels stands over the story, and must
    // come down when the menu closes.
    EXPECT_TRUE(Game().isAnyUIEnableOverGame);

    Tap("OverarchingDone");
    EXPECT_FALSE(Shown("OverarchingMenuRoot"));
    EXPECT_FALSE(Shown("OverarchingBackground"));
    EXPECT_FALSE(Game().isAnyUIEnableOverGame);
    // One opening and one closing, with no repeats.
    EXPECT_EQ(announced_, (std::vector<bool>{true, false}));
    EXPECT_EQ(Looks()._hairSelectedIndex, before._hairSelectedIndex);
    EXPECT_EQ(Looks()._outfitSelectedIndex, before._outfitSelectedIndex);
    EXPECT_EQ(Player().HairBackImage(), worn);
}

// Back goes up one level at a time: from the hair panel to the menu, then from the menu to the
// story.
TEST_F(OverarchingMenu, BackLeavesAPanelForTheMenuAndASecondBackClosesTheMenu) {
    controller_->ShowOverarchingCustomisationPanel();
    Tap("OverarchingHair");
    EXPECT_TRUE(Shown("OverarchingHairPanelRoot"));
    EXPECT_FALSE(Shown("OverarchingMenuRoot"));

    PressBack();
    EXPECT_FALSE(Shown("OverarchingHairPanelRoot"));
    EXPECT_TRUE(Shown("OverarchingMenuRoot"));
    // Still set after the first back, since the menu is open; only the second one clears it.
    EXPECT_TRUE(Game().isAnyUIEnableOverGame);

    PressBack();
    EXPECT_FALSE(Shown("OverarchingMenuRoot"));
    EXPECT_FALSE(Shown("OverarchingBackground"));
    EXPECT_FALSE(Game().isAnyUIEnableOverGame);
}

// One confirmed choice has to reach the saved look, the player, the portrait on the stage and the
// menu's preview, and each is checked against the same hair record.
TEST_F(OverarchingMenu, AConfirmedHairDressesThePlayerItsPortraitObjectAndTheMenuPreview) {
    controller_->ShowOverarchingCustomisationPanel();
    Tap("OverarchingHair");
    Tap("OverarchingHairPanelNext");
    Tap("OverarchingHairPanelConfirm");

    // The list counts from 0, so one step with Next ends on index 1, the second hair.
    const PlayerHairSO& second = Data()._hairCollected[1];
    EXPECT_EQ(Looks()._hairSelectedIndex, 1);
    // Confirming also marks the hair as customised; keeping, as the outfit test shows, leaves its
    // mark unset.
    EXPECT_TRUE(Looks()._isFirstTimeHairCustomized);
    EXPECT_EQ(Player().HairBackImage(), second._backHairImage);
    EXPECT_EQ(PlayerPortrait().hairBackSlot->sprite, second._backHairImage);
    EXPECT_EQ(PlayerPortrait().hairFrontSlot->sprite, second._frontHairImage);
    EXPECT_FALSE(Shown("OverarchingHairPanelRoot"));
    // Asserted, not just expected, because the next line uses the preview without checking that it
    // was found.
    ASSERT_TRUE(Shown("OverarchingMenuRoot"));
    EXPECT_EQ(engine_->Find("OverarchingMenuBackHair")->GetComponent<engine::Image>()->sprite, second._backHairImage);
}

// Next is pressed first so that the panel shows another outfit than the worn one; Keep then has
// something to drop, and the index, the mark and the clothes must all be as before.
TEST_F(OverarchingMenu, KeepingTheOutfitReturnsToTheMenuAndWritesNothing) {
    const int selected = Looks()._outfitSelectedIndex;
    const std::string worn = Player().ClothImage();
    controller_->ShowOverarchingCustomisationPanel();
    Tap("OverarchingOutfit");
    Tap("OverarchingOutfitPanelNext");
    Tap("OverarchingOutfitPanelKeep");
    EXPECT_EQ(Looks()._outfitSelectedIndex, selected);
    EXPECT_FALSE(Looks()._isFirstTimeOutFitCustomized);
    EXPECT_EQ(Player().ClothImage(), worn);
    EXPECT_FALSE(Shown("OverarchingOutfitPanelRoot"));
    EXPECT_TRUE(Shown("OverarchingMenuRoot"));
}

// The description starts hidden, opens with Info and goes away again together with its own close
// button.
TEST_F(OverarchingMenu, TheInfoButtonOpensTheHairsDescriptionAndTheCloseButtonShutsIt) {
    controller_->ShowOverarchingCustomisationPanel();
    Tap("OverarchingHair");
    EXPECT_FALSE(Shown("OverarchingHairPanelDescription"));
    Tap("OverarchingHairPanelInfo");
    ASSERT_TRUE(Shown("OverarchingHairPanelDescription"));
    // Next was not pressed, so the hair on show is still the selected one and its text is the one
    // expected.
    const auto& hair = Data()._hairCollected[static_cast<std::size_t>(Looks()._hairSelectedIndex)];
    EXPECT_EQ(engine_->Find("OverarchingHairPanelDescriptionText")->GetComponent<engine::Text>()->text,
              hair._hairDescription);
    Tap("OverarchingHairPanelInfoClose");
    EXPECT_FALSE(Shown("OverarchingHairPanelDescription"));
    EXPECT_FALSE(Shown("OverarchingHairPanelInfoClose"));
}

}  // namespace
}  // namespace game
