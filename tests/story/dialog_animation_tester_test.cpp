// The dialogue-box animation tester: which animation each number key plays on the box, through
// the box's own animator, and that it leaves keys typed into a field alone.
#include "story/dialog_animation_tester.h"

#include <gtest/gtest.h>

#include "engine/ui/input_field.h"
#include "story_box_scene.h"

namespace game::testing_support {
namespace {

using engine::InputEvent;
using engine::Key;
using State = WriterAnimatorPlayer::AnimState;

class DialogAnimationTest : public BoxTest {
protected:
    void SetUp() override {
        BoxTest::SetUp();
        EnterStory("box.json");
        tester_ = &engine_->Scenes().ActiveScene()->CreateObject("Tester").AddComponent<DialogAnimationTester>();
        Advance(0.1);
    }
    void Press(Key key) {
        engine_->GetInput().Push(InputEvent::KeyPress(InputEvent::Type::KeyDown, key));
        engine_->Frame(engine::Engine::kStepSeconds);
        engine_->GetInput().Push(InputEvent::KeyPress(InputEvent::Type::KeyUp, key));
        engine_->Frame(engine::Engine::kStepSeconds);
    }

    DialogAnimationTester* tester_ = nullptr;
};

TEST_F(DialogAnimationTest, NumberKeysSizeTheBoxAndPlayEachTransition) {
    EXPECT_EQ(tester_->animator.Get(), &Animator()) << "the scene's box is found on the first frame";
    struct Step {
        Key key;
        const char* plays;
        State size;
    };
    const Step steps[] = {
        {Key::Digit2, "Dialog_BoxIn_02", State::S_2},     // a closed box opens at the size
        {Key::Digit3, "Dialog_BoxIn_02_03", State::S_3},
        {Key::Digit3, "Dialog_BoxIn_02_03", State::S_3},  // the same size: nothing new plays
        {Key::Digit1, "Dialog_BoxIn_03_01", State::S_1},
        {Key::Digit4, "Idle", State::S_1},
        {Key::Digit5, "Idle", State::S_1},                // not a tester key
        {Key::Digit0, "Dialog_BoxOut_01", State::S_0},
    };
    for (const Step& step : steps) {
        Press(step.key);
        EXPECT_EQ(Playing(), step.plays) << step.plays;
        EXPECT_EQ(Animator().currentState, step.size) << step.plays;
    }
    // Closed, the box goes off after its close time, and a key opens it again as a line would.
    Advance(0.5);
    EXPECT_FALSE(Say().gameObject().ActiveSelf());
    Press(Key::Digit3);
    EXPECT_TRUE(Say().gameObject().ActiveSelf());
    EXPECT_EQ(Playing(), "Dialog_BoxIn_03");
}

TEST_F(DialogAnimationTest, DigitsTypedIntoAFieldPlayNothing) {
    auto& field = engine_->Scenes().ActiveScene()->CreateObject("NameInput").AddComponent<engine::InputField>();
    Advance(0.1);
    field.ActivateInputField();
    Press(Key::Digit2);
    EXPECT_EQ(Playing(), "");
    EXPECT_EQ(Animator().currentState, State::S_0);
}

TEST(DialogAnimationKeys, OnlyZeroToFourAreTheTesters) {
    using Action = DialogAnimationTester::Action;
    EXPECT_EQ(DialogAnimationTester::ActionFor(Key::Digit0), (Action{false, State::S_0}));
    EXPECT_EQ(DialogAnimationTester::ActionFor(Key::Digit3), (Action{false, State::S_3}));
    EXPECT_EQ(DialogAnimationTester::ActionFor(Key::Digit4), (Action{true, State::S_0}));
    for (Key key : {Key::Digit5, Key::Digit9, Key::Return, Key::Space, Key::F3})
        EXPECT_FALSE(DialogAnimationTester::ActionFor(key).has_value());
}

}  // namespace
}  // namespace game::testing_support
