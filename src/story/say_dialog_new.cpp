// The game's dialogue box: sorting on creation, no fading, the delayed speaker name.
#include "story/say_dialog_new.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"

namespace game {

// Delays the speaker's name and keeps the speaking box above the others. A name is in one of two
// stages: waiting for the frame to end (nameWaiting_ with startHook_), or counting down in a
// coroutine (pendingName_). SetCharacterName cancels both before it accepts a new name, and
// StartWaitingName moves a name from the first stage to the second. A clone starts with neither,
// since the hook and the routine belong to the original.
void SayDialogNew::OnCloned(const engine::CloneMap& map) {
    flowchart::SayDialog::OnCloned(map);
    map.Remap(mCanvasGroup);
    pendingName_ = {};
    nameWaiting_ = false;
    startHook_ = 0;
}

void SayDialogNew::Awake() {
    flowchart::SayDialog::Awake();
    for (flowchart::SayDialog* dialog : ActiveSayDialogs()) {
        if (auto* canvas = dialog->gameObject().GetComponent<engine::Canvas>())
            canvas->sortingOrder = dialog == this ? kSpeakingSortingOrder : kOtherSortingOrder;
    }
}

void SayDialogNew::Start() {
    flowchart::SayDialog::Start();
    if (engine::CanvasGroup* group = GetCanvasGroup()) group->alpha = 1;
}

engine::CanvasGroup* SayDialogNew::GetCanvasGroup() { return mCanvasGroup.Get(); }

void SayDialogNew::Clear() {
    flowchart::SayDialog::Clear();  // stops every routine of the box, a waiting name among them
    pendingName_ = {};
    nameWaiting_ = false;
    // Calls the runtime's setter directly, because the override would first try to stop a routine
    // that is already gone.
    flowchart::SayDialog::SetCharacterName("", engine::Color::White());
}

void SayDialogNew::SetCharacterName(const std::string& name, engine::Color color) {
    if (pendingName_) StopCoroutine(pendingName_);
    pendingName_ = {};
    nameWaiting_ = false;
    if (name.empty()) {
        flowchart::SayDialog::SetCharacterName(name, color);
        return;
    }
    engine::Engine& engine = GetEngine();
    // Outside the end-of-frame routines the delay can start at once; inside them, on an active
    // object, the name is parked until the frame's End phase.
    if (!engine.InEndOfFrameRoutines() || !gameObject().ActiveInHierarchy()) {
        pendingName_ = StartCoroutine(ShowNameLater(name, color));
        return;
    }
    waitingName_.assign(name);
    waitingColor_ = color;
    nameWaiting_ = true;
    // One hook serves the whole frame. If names A, B and C arrive in turn, A adds the hook, B and
    // C only overwrite the text and colour, and a single routine starts for C.
    if (startHook_ == 0) {
        startHook_ = engine.AddPhaseHook(engine::FramePhase::End,
                                         [self = engine::Weak<SayDialogNew>(this)](double) {
                                             if (SayDialogNew* box = self.Get()) box->StartWaitingName();
                                         });
    }
}

void SayDialogNew::StartWaitingName() {
    // The hook is removed even when no name waits, since Clear and an empty name reset the flag
    // but leave the hook in place.
    if (startHook_ != 0) GetEngine().RemovePhaseHook(startHook_);
    startHook_ = 0;
    if (!nameWaiting_) return;
    nameWaiting_ = false;
    pendingName_ = StartCoroutine(ShowNameLater(waitingName_, waitingColor_));
}

void SayDialogNew::DropWaitingName() {
    nameWaiting_ = false;
    if (startHook_ != 0) GetEngine().RemovePhaseHook(startHook_);
    startHook_ = 0;
}

void SayDialogNew::OnDisable() {
    // Only switching the object off stops a box's routines; switching the box alone off does not.
    if (!gameObject().ActiveInHierarchy()) DropWaitingName();
}

void SayDialogNew::OnDestroy() {
    DropWaitingName();
    flowchart::SayDialog::OnDestroy();
}

// The name is taken by value because the coroutine outlives its caller, and waitingName_ may be
// overwritten during the delay.
engine::Routine SayDialogNew::ShowNameLater(std::string name, engine::Color color) {
    co_await engine::WaitForSeconds{characterNameAppearDelay};
    // Forgotten before the name is set, so a later SetCharacterName does not try to stop this
    // finished routine.
    pendingName_ = {};
    flowchart::SayDialog::SetCharacterName(name, color);
}

}  // namespace game
