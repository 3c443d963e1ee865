// The dialogue input: which taps and keys advance a line in each click mode, the menu rule, the
// ignore-click timer, and the hooks a game uses to hold taps back.
#include "flowchart/dialog_input.h"

#include <gtest/gtest.h>

#include "engine/ui/rect_layout.h"
#include "presentation_scene.h"

namespace presentation_test {
namespace {

using flowchart::ClickMode;

// Feeds taps and keys to a dialogue that is still writing and judges from the writer whether they
// counted: a request that gets through writes the rest of the line out at once. At one letter per
// second, ten letters cannot finish in the few frames an action takes, so a complete text means a
// request arrived. Most tests choose the input's settings, start the line and then perform an
// action, which plays the frames needed for it to be handled.
constexpr const char* kLine = "abcdefghij";

enum class Action { TapScreen, TapDialog, TapContinue, Submit, HoldCancel };

// The writer, the dialogue and its input component all sit on the object "SayDialog", so a test
// can fetch or replace the input there without touching the other two.
class DialogInputTest : public SceneTest {
protected:
    void SetUp() override {
        Boot();
        writer = &Get<flowchart::Writer>("SayDialog");
        writer->writingSpeed = 1;  // ten seconds for the line: it is still being written
        say = &Get<flowchart::SayDialog>("SayDialog");
    }
    // With these arguments the written line stays up and waits for a click, which the click delay
    // test relies on.
    void StartLine() { say->Say(kLine, true, true, false, true, false, "", nullptr); }
    // Only compares the text, so it means "skipped" just as long as less than the ten seconds of
    // normal writing have been played.
    bool LineSkipped() const { return writer->DisplayText() == kLine; }
    void Perform(Action action) {
        auto& input = Engine().GetInput();
        switch (action) {
            case Action::TapScreen: driver->TapScreen(); break;
            case Action::TapDialog: driver->TapAt(engine::ScreenRect(*Object("SayDialog")).Center()); break;
            // A failed ASSERT leaves only this method, not the test that called it; the test then
            // goes on to its own checks.
            case Action::TapContinue: ASSERT_TRUE(driver->Tap("Continue")); break;
            case Action::Submit: driver->Submit(); break;
            case Action::HoldCancel:
                // Press and release go into separate frames, so that there is a frame in which the
                // key is held.
                input.Push(engine::InputEvent::KeyPress(engine::InputEvent::Type::KeyDown, engine::Key::Escape));
                Engine().Frame(engine::Engine::kStepSeconds);
                input.Push(engine::InputEvent::KeyPress(engine::InputEvent::Type::KeyUp, engine::Key::Escape));
                Engine().Frame(engine::Engine::kStepSeconds);
                break;
        }
        // One frame more than the action itself, so that the line has had time to react before the
        // test looks.
        Engine().Frame(engine::Engine::kStepSeconds);
    }

    flowchart::Writer* writer = nullptr;
    flowchart::SayDialog* say = nullptr;
};

struct ModeCase {
    const char* name;
    ClickMode mode;
    Action action;
    bool advances;
};

// Disabled turns off taps, even on the continue button, but not the keys: submit and a held cancel
// still advance the line. With ClickOnButton a tap on the dialogue outside the button does
// nothing.
const ModeCase kModeCases[] = {
    {"anywhere_screen", ClickMode::ClickAnywhere, Action::TapScreen, true},
    {"anywhere_dialog", ClickMode::ClickAnywhere, Action::TapDialog, true},
    {"on_dialog_screen", ClickMode::ClickOnDialog, Action::TapScreen, false},
    {"on_dialog_dialog", ClickMode::ClickOnDialog, Action::TapDialog, true},
    {"button_screen", ClickMode::ClickOnButton, Action::TapScreen, false},
    {"button_dialog", ClickMode::ClickOnButton, Action::TapDialog, false},
    {"button_continue", ClickMode::ClickOnButton, Action::TapContinue, true},
    {"disabled_dialog", ClickMode::Disabled, Action::TapDialog, false},
    {"disabled_continue", ClickMode::Disabled, Action::TapContinue, false},
    {"disabled_submit_key", ClickMode::Disabled, Action::Submit, true},
    {"disabled_cancel_held", ClickMode::Disabled, Action::HoldCancel, true},
};

class ClickModes : public DialogInputTest, public testing::WithParamInterface<ModeCase> {};

TEST_P(ClickModes, AdvanceOnlyOnTheirOwnInput) {
    Get<flowchart::DialogInput>("SayDialog").clickMode = GetParam().mode;
    StartLine();
    Perform(GetParam().action);
    EXPECT_EQ(LineSkipped(), GetParam().advances) << writer->DisplayText();
}

INSTANTIATE_TEST_SUITE_P(Cases, ClickModes, testing::ValuesIn(kModeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DialogInputTest, TapsAreDroppedWhileAMenuShowsOptions) {
    auto& menu = Get<flowchart::MenuDialog>("MenuDialog");
    menu.SetActive(true);
    ASSERT_TRUE(menu.AddOption("Stay", true, false, nullptr));
    flowchart::MenuDialog::SetActiveMenuDialog(&menu);
    auto& input = Get<flowchart::DialogInput>("SayDialog");
    input.clickMode = ClickMode::ClickOnDialog;
    StartLine();
    Perform(Action::TapDialog);
    EXPECT_FALSE(LineSkipped());
    EXPECT_FALSE(input.DialogTapPending());  // dropped, not kept for later

    // The menu is still showing, so only the switched-off rule can let this tap through. A new tap
    // is needed because the first was dropped.
    input.ignoreMenuClicks = false;
    Perform(Action::TapDialog);
    EXPECT_TRUE(LineSkipped());
}

TEST_F(DialogInputTest, IgnoresRequestsUntilTheClickDelayHasRunOut) {
    // The first tap completes the line and starts the delay. The second follows a few frames
    // later, well inside 0.5 s, and must not end the wait. Advancing by the full 0.5 s lets the
    // third one count.
    Get<flowchart::DialogInput>("SayDialog").nextClickDelay = 0.5f;
    StartLine();
    Perform(Action::TapScreen);  // writes the line out
    Perform(Action::TapScreen);  // within the delay: the line keeps waiting for its click
    EXPECT_TRUE(writer->IsWaitingForInput());
    Engine().Advance(0.5);
    Perform(Action::TapScreen);
    EXPECT_FALSE(writer->IsWriting());
}

// A game's input that keeps taps back while a panel covers the story.
class CoveredInput : public flowchart::DialogInput {
public:
    bool covered = true;
    int withoutRequest = 0;

protected:
    bool TapsAllowed() const override { return !covered; }
    // Runs in frames where no request is passed on, which includes those where a tap is pending
    // but held back.
    void TapModeWithoutRequest() override { ++withoutRequest; }
};

TEST_F(DialogInputTest, AGameHookKeepsADialogueTapPendingUntilTapsAreAllowed) {
    engine::GameObject& box = *Object("SayDialog");
    // The scene's own input has to be gone before the replacement is added, or it would take the
    // tap and skip the line. The frame lets the destruction finish.
    Engine().Destroy(*box.GetComponent<flowchart::DialogInput>());
    Engine().Frame(engine::Engine::kStepSeconds);
    auto& covered = box.AddComponent<CoveredInput>();
    covered.clickMode = ClickMode::ClickOnDialog;
    StartLine();
    Perform(Action::TapDialog);
    EXPECT_FALSE(LineSkipped());
    EXPECT_TRUE(covered.DialogTapPending());
    EXPECT_GT(covered.withoutRequest, 0);

    // No second tap is sent: the pending one must go through on the next frame, and be used up by
    // it.
    covered.covered = false;
    Engine().Frame(engine::Engine::kStepSeconds);
    EXPECT_TRUE(LineSkipped());
    EXPECT_FALSE(covered.DialogTapPending());
}

}  // namespace
}  // namespace presentation_test
