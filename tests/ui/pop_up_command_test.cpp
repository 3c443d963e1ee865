// The toast of the PopUp command: the story moves on at once, and the toast shows its picture and
// message after the delay and starts its "Up" animation.
#include "ui/pop_up_command.h"

#include <gtest/gtest.h>

#include "engine/animator.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/hud_story_fixture.h"

namespace game::testing_support {
namespace {

// Runs a chapter whose first command shows a toast and whose second records a line, so the
// transcript tells whether the story waited. The scene supplies the toast as an inactive object
// with a message, a picture and an animator, and the command refers to toast and picture by name.
// One test follows the delay, the other reads the command's translation key and text without
// running the story.
class PopUpCommand : public HudStoryTest {
protected:
    void SetUp() override {
        HudStoryTest::SetUp();
        EnterChapter(
            [this](engine::Scene& scene) {
                toast_ = &scene.CreateObject("PopUpToast");
                auto& card = toast_->CreateChild("Card");
                card.CreateChild("Message").AddComponent<engine::Text>();
                auto& picture = toast_->CreateChild("PopUpImage");
                image_ = &picture.AddComponent<engine::Image>();
                auto& animator = picture.AddComponent<engine::Animator>();
                animator.AddClip({"Up", 5, false, {}, {}});
                animator.AddTransition("Up", "Up");
                // The toast begins hidden, so its becoming active can only come from the command.
                toast_->SetActive(false);
            },
            R"({"version": 1, "localizationId": "S1B1C1", "blocks": [{"name": "Start", "commands": [
                {"type": "PopUp", "itemId": 12, "popUpSprite": "ui_icon_gem", "popUpMessage": "You found 5 gems",
                 "popUpTemplate": "PopUpToast", "popUpImage": "PopUpImage", "initialDelay": 2},
                {"type": "Record", "text": "moved on"}]}]})");
    }
    engine::GameObject* toast_ = nullptr;
    engine::Image* image_ = nullptr;
};

TEST_F(PopUpCommand, TheStoryMovesOnAtOnceAndTheToastShowsAfterItsDelay) {
    Run("Start");
    EXPECT_EQ(Lines(), std::vector<std::string>{"moved on"});
    engine_->Advance(1.9);
    EXPECT_FALSE(toast_->ActiveSelf());
    // 1.9 and 0.2 seconds make 2.1, just past the command's delay of 2.
    engine_->Advance(0.2);
    ASSERT_TRUE(toast_->ActiveSelf());
    EXPECT_EQ(image_->sprite, "ui_icon_gem");
    // The text sits two levels down, under the card, so the search has to go through the toast's
    // descendants.
    EXPECT_EQ(toast_->GetComponentInChildren<engine::Text>()->text, "You found 5 gems");
    EXPECT_EQ(image_->gameObject().GetComponent<engine::Animator>()->CurrentClip(), "Up");
}

TEST_F(PopUpCommand, IsFiledForTranslationByItsMessage) {
    auto* command = dynamic_cast<PopUp*>(Chart()->FindBlock("Start")->Commands().front().get());
    ASSERT_NE(command, nullptr);
    // The key joins the chapter's localizationId and the command's itemId, 12, and ends in a dot.
    EXPECT_EQ(command->GetStringId(), "Toast.S1B1C1.12.");
    EXPECT_EQ(command->GetStandardText(), "You found 5 gems");
}

}  // namespace
}  // namespace game::testing_support
