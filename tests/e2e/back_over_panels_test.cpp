// The device back key in a chapter answers the panel over the story first: it closes the
// settings popup or steps back through the customisation menu, and only a press with nothing
// open leaves the chapter. A back key held down never skips a line.
#include <gtest/gtest.h>

#include "e2e/journey_fixture.h"

#include <string>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/preferences.h"
#include "engine/ui/text.h"

namespace game {
namespace {

class BackOverPanels : public journey::GameJourney {
protected:
    std::string Scene() { return driver_->GetEngine().Scenes().ActiveSceneName(); }
    std::string StoryLine() {
        engine::GameObject* story = driver_->GetEngine().Find("StoryText");
        return story ? story->GetComponent<engine::Text>()->text : std::string();
    }
    void PressBack(int heldFrames) {
        auto& input = driver_->GetEngine().GetInput();
        input.Push(engine::InputEvent::KeyPress(engine::InputEvent::Type::KeyDown, engine::Key::Escape));
        driver_->Advance(heldFrames * engine::Engine::kStepSeconds);
        input.Push(engine::InputEvent::KeyPress(engine::InputEvent::Type::KeyUp, engine::Key::Escape));
        driver_->Advance(engine::Engine::kStepSeconds);
    }
};

TEST_F(BackOverPanels, ClosesTheSettingsAndTheCustomisationMenuBeforeItLeavesTheChapter) {
    driver_->Advance(3);
    ASSERT_TRUE(driver_->Tap("READ"));
    driver_->Advance(1);
    ASSERT_TRUE(driver_->Tap("PLAY"));
    driver_->Advance(4);
    ASSERT_EQ(Scene(), "S1B1C1");
    driver_->GetEngine().Service<engine::Preferences>()->SetInt("CharacterInit", 1);
    driver_->Advance(8);  // idle: the HUD slides in
    ASSERT_TRUE(driver_->IsShown("HUDBar"));
    const std::string line = StoryLine();
    ASSERT_FALSE(line.empty());

    ASSERT_TRUE(driver_->Tap("HUDSettingsButton"));
    driver_->Advance(0.5);
    ASSERT_TRUE(driver_->IsShown("SettingsPopup"));
    PressBack(20);  // a third of a second held, as a finger does
    driver_->Advance(1);
    EXPECT_EQ(Scene(), "S1B1C1");
    EXPECT_FALSE(driver_->IsShown("SettingsPopup"));
    EXPECT_EQ(StoryLine(), line);

    ASSERT_TRUE(driver_->Tap("HUDCustomizationButton"));
    driver_->Advance(0.5);
    ASSERT_TRUE(driver_->IsShown("OverarchingMenuRoot"));
    ASSERT_TRUE(driver_->Tap("OverarchingHair"));
    driver_->Advance(0.5);
    PressBack(20);
    driver_->Advance(0.5);
    EXPECT_EQ(Scene(), "S1B1C1");
    EXPECT_TRUE(driver_->IsShown("OverarchingMenuRoot"));
    PressBack(20);
    driver_->Advance(0.5);
    EXPECT_EQ(Scene(), "S1B1C1");
    EXPECT_FALSE(driver_->IsShown("OverarchingMenuRoot"));
    EXPECT_EQ(StoryLine(), line);

    // Nothing open: the press leaves the chapter.
    PressBack(20);
    driver_->Advance(2);
    EXPECT_EQ(Scene(), "CatalogScene");
}

}  // namespace
}  // namespace game
