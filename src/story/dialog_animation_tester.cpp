// Keys to box sizes, and playing the change through the box's animator.
#include "story/dialog_animation_tester.h"

#include <array>
#include <utility>

#include <fmt/format.h>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/event_system.h"
#include "flowchart/say_dialog.h"

namespace game {
namespace {

using State = WriterAnimatorPlayer::AnimState;

// Digit keys become actions on a dialogue box's animator: Update looks for keys that went down
// this frame, ActionFor turns each into a size or idle request, and Perform switches the box on if
// needed, drives the animator and returns the clip's name. Start looks for an animator only when
// none was assigned. The flag here is shared by the whole process and only stored and reported;
// the component itself does not check it.
bool enabled = false;

const char* SizeName(State state) {
    switch (state) {
        case State::S_0: return "closed";
        case State::S_1: return "small";
        case State::S_2: return "medium";
        case State::S_3: return "large";
    }
    return "?";
}

}  // namespace

bool DialogAnimationTester::Enabled() { return enabled; }
void DialogAnimationTester::SetEnabled(bool on) { enabled = on; }

std::optional<DialogAnimationTester::Action> DialogAnimationTester::ActionFor(engine::Key key) {
    switch (key) {
        case engine::Key::Digit0: return Action{false, State::S_0};
        case engine::Key::Digit1: return Action{false, State::S_1};
        case engine::Key::Digit2: return Action{false, State::S_2};
        case engine::Key::Digit3: return Action{false, State::S_3};
        // The size is a filler here: Perform tests `idle` first and never moves the box to S_0 for
        // this action.
        case engine::Key::Digit4: return Action{true, State::S_0};
        default: return std::nullopt;
    }
}

void DialogAnimationTester::Start() {
    if (!animator) animator = GetEngine().FindObjectOfType<WriterAnimatorPlayer>(true);
}

void DialogAnimationTester::Update() {
    engine::Engine& engine = GetEngine();
    // Digits typed into a name are the name's.
    if (engine::EventSystem::Of(engine).KeyboardShown()) return;
    static constexpr std::array kKeys{engine::Key::Digit0, engine::Key::Digit1, engine::Key::Digit2,
                                      engine::Key::Digit3, engine::Key::Digit4};
    for (engine::Key key : kKeys) {
        // The optional is dereferenced unchecked, so every key in kKeys needs a case in ActionFor.
        if (engine.GetInput().GetKeyDown(key)) Perform(*ActionFor(key));
    }
}

std::string DialogAnimationTester::Perform(const Action& action) {
    WriterAnimatorPlayer* box = animator.Get();
    if (!box) {
        if (!warnedNoBox_)
            engine::log::Warning(fmt::format("{}: DialogAnimationTester has no dialogue box to play on", gameObject().Path()));
        warnedNoBox_ = true;
        return "";
    }
    // A closed box was switched off after its box-out: it opens as a line would open it.
    flowchart::SayDialog* dialog = box->mSayDialog.Get();
    engine::GameObject& boxObject = dialog ? dialog->gameObject() : box->gameObject();
    if (!boxObject.ActiveSelf() && (action.idle || action.size != State::S_0)) boxObject.SetActive(true);

    std::string played, change;
    if (action.idle) {
        box->PlayIdle();
        played = change = WriterAnimatorPlayer::kIdle;
    } else {
        // The old size and the clip are read before targetState is set and PlayAnimation runs, so
        // the log and the result describe the change from the size the box had. Key 2 on a small
        // box logs "small -> medium: " and the clip's name; with no clip, `played` stays empty and
        // the log says "no change".
        const State from = box->currentState;
        if (const char* clip = WriterAnimatorPlayer::TransitionAnimation(from, action.size)) played = clip;
        box->targetState = action.size;
        box->PlayAnimation();
        change = fmt::format("{} -> {}: {}", SizeName(from), SizeName(action.size),
                             played.empty() ? "no change" : played);
    }
    engine::log::Info("Dialog animation test: " + change);
    return played;
}

}  // namespace game
