// Owns the dialogue input's frame: keys, taps and the continue button become one next-line request
// a frame, handed to the writer and any other next-line listener of the dialogue.
#include "flowchart/dialog_input.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/event_system.h"
#include "flowchart/menu_dialog.h"
#include "flowchart/writer.h"

namespace flowchart {

// A request made while the timer runs is lost, not queued. With nextClickDelay 0.5 and frames of
// 0.1 s, a request in step 3 leaves the timer at 0.4 after step 5, so repeats are ignored for
// about four more frames. A delay of 0 blocks nothing.
void DialogInput::SetNextLineFlag() {
    if (ignoreClickTimer_ > 0) return;
    nextLineInputFlag_ = true;
    ignoreClickTimer_ = nextClickDelay;
}

void DialogInput::SetButtonClickedFlag() {
    if (clickMode != ClickMode::Disabled) SetNextLineFlag();
}

void DialogInput::SetDialogClickedFlag() { dialogClickedFlag_ = true; }

void DialogInput::OnPointerClick() {
    if (clickMode == ClickMode::ClickOnDialog) SetDialogClickedFlag();
}

// The cached reference is weak; the component search runs again whenever it yields no writer.
Writer* DialogInput::GetWriter() const {
    if (Writer* writer = writer_.Get()) return writer;
    writer_ = gameObject().GetComponent<Writer>();
    return writer_.Get();
}

void DialogInput::Update() {
    if (!EventSystemStep()) return;
    // Both input steps come before the timer and delivery, so a request they make is handed out in
    // the same frame.
    WritingInputStep();
    ClickModeStep();
    IgnoreClickTimerStep();
    DeliverStep();
}

bool DialogInput::EventSystemStep() { return GetEngine().Service<engine::EventSystem>() != nullptr; }

void DialogInput::WritingInputStep() {
    Writer* writer = GetWriter();
    if (!writer || !writer->IsWriting()) return;
    const engine::Input& input = GetEngine().GetInput();
    // Submit counts on the frame it goes down, while cancel counts for as long as it is held and
    // so asks again each time the timer allows.
    if (input.GetButtonDown(submitButtonName)) {
        SetNextLineFlag();
    } else if (cancelEnabled && input.GetButton(cancelButtonName) && CancelAllowed()) {
        SetNextLineFlag();
    } else {
        WritingWithoutRequest();
    }
}

// A tap on the story: one that no control took, or one on the dialogue itself.
bool DialogInput::TappedAnywhere() const {
    const auto* events = GetEngine().Service<engine::EventSystem>();
    if (!events) return false;
    if (events->ScreenTapped()) return true;
    const engine::Input& input = GetEngine().GetInput();
    return input.PointerDown() && events->ClickTargetAt(input.PointerPosition()) == &gameObject();
}

void DialogInput::ClickModeStep() {
    bool requested = false;
    switch (clickMode) {
        case ClickMode::ClickAnywhere:
            if (TappedAnywhere() && TapsAllowed()) {
                SetNextLineFlag();
                requested = true;
            }
            break;
        case ClickMode::ClickOnDialog:
            // A tap that may not advance now stays pending until it may.
            if (dialogClickedFlag_ && TapsAllowed()) {
                SetNextLineFlag();
                // The tap is used up even if the timer turned the request down, and it still
                // counts as requested.
                dialogClickedFlag_ = false;
                requested = true;
            }
            break;
        case ClickMode::Disabled:
        // Returns rather than breaks, so TapModeWithoutRequest is not called in modes without
        // taps.
        case ClickMode::ClickOnButton: return;
    }
    if (!requested) TapModeWithoutRequest();
}

void DialogInput::IgnoreClickTimerStep() {
    ignoreClickTimer_ = std::max(0.0f, ignoreClickTimer_ - static_cast<float>(GetEngine().GetTime().deltaTime));
}

void DialogInput::DeliverStep() {
    if (ignoreMenuClicks) {
        MenuDialog* menu = MenuDialog::ActiveMenuDialog();
        // Also discards a tap still pending from earlier frames, which would otherwise advance the
        // dialogue once the menu closes. The timer started by a dropped request keeps running.
        if (menu && menu->IsActive() && menu->DisplayedOptionsCount() > 0) {
            dialogClickedFlag_ = false;
            nextLineInputFlag_ = false;
        }
    }
    if (!nextLineInputFlag_) return;
    // Cleared before the listeners run, so a request one of them makes is kept for the next frame.
    nextLineInputFlag_ = false;
    for (NextLineListener* listener : gameObject().GetComponentsInChildren<NextLineListener>()) listener->OnNextLineEvent();
}

}  // namespace flowchart
