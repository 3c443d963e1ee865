// The dialogue box's animations, chosen by the measured size of the line being written.
#include "story/writer_animator_player.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/skeleton_animation.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "flowchart/say_dialog.h"
#include "story/say_dialog_new.h"

namespace game {

using flowchart::TokenType;

namespace {

// What the kind of the token before a block of words does to the measurement of the line.
enum class Measure { Restart, Append, Skip };

Measure MeasureAfter(TokenType previous) {
    switch (previous) {
        case TokenType::None:
        case TokenType::WaitForInputAndClear: return Measure::Restart;
        case TokenType::BoldEnd:
        case TokenType::ItalicEnd:
        case TokenType::ColorStart:
        case TokenType::ColorEnd:
        case TokenType::WaitForInputNoClear:
        case TokenType::Message: return Measure::Append;
        default: return Measure::Skip;
    }
}

}  // namespace

void WriterAnimatorPlayer::OnCloned(const engine::CloneMap& map) {
    map.Remap(skeletonGraphic);
    map.Remap(canvas);
    map.Remap(mSayDialog);
    map.Remap(dialogTextDummy);
    animState = nullptr;
}

void WriterAnimatorPlayer::OnEnable() {
    currentState = AnimState::S_0;
    if (auto* skeleton = skeletonGraphic.Get()) animState = &skeleton->State();
}

void WriterAnimatorPlayer::NewWriteBlock(const std::string& newBlock, TokenType previousTokenType) {
    switch (MeasureAfter(previousTokenType)) {
        case Measure::Restart: currentString = newBlock; break;
        case Measure::Append: currentString += newBlock; break;
        case Measure::Skip: break;
    }
    engine::Engine& engine = GetEngine();
    if (!engine.InEndOfFrameRoutines()) {
        Settle();
        targetState = GetTargetAnimState(currentString);
        PlayAnimation();
        return;
    }
    if (closePending_) {
        // The line before opened and closed the box in this same frame. Its size chose only
        // animations this line replaces before any is shown, so it is not measured. Its closing
        // leaves the box under the others; its switching off is not scheduled, because the
        // settling of this line opens the box from closed again before the frame is over, and
        // opening cancels every switching off (a stale one from an earlier frame as well).
        if (auto* c = canvas.Get()) c->sortingOrder = SayDialogNew::kOtherSortingOrder;
        currentState = targetState = AnimState::S_0;
        closePending_ = false;
    }
    measurePending_ = true;
    if (settleHook_ == 0) {
        settleHook_ = engine.AddPhaseHook(engine::FramePhase::End,
                                          [self = engine::Weak<WriterAnimatorPlayer>(this)](double) {
                                              if (WriterAnimatorPlayer* box = self.Get()) box->Settle();
                                          });
    }
}

void WriterAnimatorPlayer::Settle() {
    if (settleHook_ != 0) GetEngine().RemovePhaseHook(settleHook_);
    settleHook_ = 0;
    if (measurePending_) {
        measurePending_ = false;
        targetState = GetTargetAnimState(currentString);
        PlayAnimation();
    }
    if (closePending_) {
        closePending_ = false;
        targetState = AnimState::S_0;
        PlayAnimation();
    }
}

void WriterAnimatorPlayer::OnDisable() { Settle(); }

void WriterAnimatorPlayer::OnDestroy() {
    if (settleHook_ != 0) GetEngine().RemovePhaseHook(settleHook_);
    settleHook_ = 0;
}

void WriterAnimatorPlayer::EndWriting() {
    flowchart::SayDialog* dialog = mSayDialog.Get();
    if (!dialog || !dialog->FadeWhenDone()) return;
    if (measurePending_) {
        closePending_ = true;  // closed from the size the line opened it at, when that is known
    } else {
        targetState = AnimState::S_0;
        PlayAnimation();
    }
    dialog->Clear();
}

void WriterAnimatorPlayer::HideAllDialogs() {
    Settle();
    targetState = AnimState::S_0;
    PlayAnimation();
    if (flowchart::SayDialog* dialog = mSayDialog.Get()) dialog->Clear();
}

void WriterAnimatorPlayer::PlayIdle() { Play(kIdle); }

void WriterAnimatorPlayer::ForcedClose() { engine::log::Info("Forced Close"); }

void WriterAnimatorPlayer::Play(std::string_view clip) {
    if (!animState) {
        if (auto* skeleton = skeletonGraphic.Get()) animState = &skeleton->State();
    }
    if (!animState) {
        engine::log::Warning(gameObject().Path() + ": WriterAnimatorPlayer has no skeletonGraphic to play \"" + std::string(clip) +
                             "\" on; set it in the dialogue box's content");
        return;
    }
    animState->SetAnimation(0, clip, false);
}

const char* WriterAnimatorPlayer::TransitionAnimation(AnimState from, AnimState to) {
    // Rows: from S_0..S_3; columns: to S_0..S_3.
    static constexpr const char* kTable[4][4] = {
        {nullptr, A_0_1, A_0_2, A_0_3},
        {A_1_0, nullptr, A_1_2, A_1_3},
        {A_2_0, A_2_1, nullptr, A_2_3},
        {A_3_0, A_3_1, A_3_2, nullptr},
    };
    return kTable[static_cast<int>(from)][static_cast<int>(to)];
}

void WriterAnimatorPlayer::PlayAnimation() {
    const char* clip = TransitionAnimation(currentState, targetState);
    if (clip) {
        if (currentState == AnimState::S_0) DialogueStart();
        else if (targetState == AnimState::S_0) DialogueEnd();
        Play(clip);
    }
    currentState = targetState;
}

void WriterAnimatorPlayer::DialogueStart() {
    CancelInvoke();
    if (auto* c = canvas.Get()) c->sortingOrder = SayDialogNew::kSpeakingSortingOrder;
}

void WriterAnimatorPlayer::DialogueEnd() {
    if (auto* c = canvas.Get()) c->sortingOrder = SayDialogNew::kOtherSortingOrder;
    Invoke([this] { DelayedOff(); }, animDuration);
}

void WriterAnimatorPlayer::DelayedOff() {
    flowchart::SayDialog* dialog = mSayDialog.Get();
    (dialog ? dialog->gameObject() : gameObject()).SetActive(false);
}

void WriterAnimatorPlayer::Remeasure() {
    Settle();
    if (currentState == AnimState::S_0 || currentString.empty()) return;
    targetState = GetTargetAnimState(currentString);
    PlayAnimation();
}

WriterAnimatorPlayer::AnimState WriterAnimatorPlayer::GetTargetAnimState(const std::string& text, TokenType) {
    engine::Text* dummy = dialogTextDummy.Get();
    if (!dummy) {
        engine::log::Warning(gameObject().Path() +
                             ": WriterAnimatorPlayer has no dialogTextDummy to measure lines with; the box opens small");
        return AnimState::S_1;
    }
    dummy->text = text;
    // Five lines already make the largest box: the count stops there.
    const int lines = dummy->CountLines(5);
    if (lines < 3) return AnimState::S_1;
    if (lines < 5) return AnimState::S_2;
    return AnimState::S_3;
}

}  // namespace game
