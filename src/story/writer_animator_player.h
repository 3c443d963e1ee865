// Opens, resizes and closes the dialogue box with the skeleton's animations as the writer announces
// the words of a line: the words are measured in a hidden text laid out like the story text, and
// the rendered line count picks one of three sizes. It never writes text itself.
#pragma once

#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/object.h"
#include "flowchart/writer.h"

namespace engine {
class AnimationState;
class Canvas;
class SkeletonGraphic;
class Text;
}  // namespace engine

namespace flowchart {
class SayDialog;
}

namespace game {

class WriterAnimatorPlayer : public engine::Cloneable<WriterAnimatorPlayer>, public flowchart::WriterHooks {
public:
    /// Sizes of the box: closed, up to 2 rendered lines, 3 or 4, 5 or more.
    enum class AnimState { S_0 = 0, S_1 = 1, S_2 = 2, S_3 = 3 };

    // Animations by transition, from size to size.
    static constexpr const char* A_0_1 = "Dialog_BoxIn_01";
    static constexpr const char* A_0_2 = "Dialog_BoxIn_02";
    static constexpr const char* A_0_3 = "Dialog_BoxIn_03";
    static constexpr const char* A_1_2 = "Dialog_BoxIn_01_02";
    static constexpr const char* A_1_3 = "Dialog_BoxIn_01_03";
    static constexpr const char* A_1_0 = "Dialog_BoxOut_01";
    static constexpr const char* A_2_3 = "Dialog_BoxIn_02_03";
    static constexpr const char* A_2_1 = "Dialog_BoxIn_02_01";
    static constexpr const char* A_2_0 = "Dialog_BoxOut_02";
    static constexpr const char* A_3_2 = "Dialog_BoxIn_03_02";
    static constexpr const char* A_3_1 = "Dialog_BoxIn_03_01";
    static constexpr const char* A_3_0 = "Dialog_BoxOut_03";
    static constexpr const char* kIdle = "Idle";

    engine::Weak<engine::SkeletonGraphic> skeletonGraphic;  // the box's skeleton (content)
    engine::Weak<engine::Canvas> canvas;                    // raised over the other boxes while open
    engine::AnimationState* animState = nullptr;            // taken from the skeleton when enabled
    engine::Weak<flowchart::SayDialog> mSayDialog;          // the box this animator sizes (content)
    std::string currentString;                              // the words of the line measured so far
    float animDuration = 0.5f;                              // seconds a closing box stays on screen
    /// Laid out exactly like the story text (font, size, width, wrapping); only counted, never shown.
    engine::Weak<engine::Text> dialogTextDummy;
    AnimState currentState = AnimState::S_0;
    AnimState targetState = AnimState::S_0;

    /// Measures the line so far and sizes the box for it. What the story writes in the
    /// end-of-frame routines is measured once, when those routines are done: of several lines
    /// written in one frame only the last is ever drawn, and only its animations are shown.
    void NewWriteBlock(const std::string& newBlock, flowchart::TokenType previousTokenType) override;
    /// Closes the box when the line fades when done; otherwise it stays open for the next line.
    void EndWriting() override;
    /// Closes the box and clears the dialogue, whatever the line's fade setting.
    void HideAllDialogs();
    void PlayIdle();
    void ForcedClose();

    /// Sets `clip` on track 0, once, replacing what plays there.
    void Play(std::string_view clip);
    /// Plays the animation from currentState to targetState (none when they are equal).
    void PlayAnimation();
    void DialogueStart();
    void DialogueEnd();
    void DelayedOff();
    /// Measures the line again (the reader changed the text size) and resizes an open box; a
    /// closed box stays closed.
    void Remeasure();
    /// The size `text` needs, by its rendered line count in the hidden text.
    AnimState GetTargetAnimState(const std::string& text, flowchart::TokenType tokenType = flowchart::TokenType::None);

    /// The animation a change of size plays; nullptr when none.
    static const char* TransitionAnimation(AnimState from, AnimState to);

    void OnCloned(const engine::CloneMap& map) override;
    std::string TypeName() const override { return "WriterAnimatorPlayer"; }

protected:
    /// A box that was switched off opens from closed again.
    void OnEnable() override;
    /// A line still to be measured is measured before the box goes.
    void OnDisable() override;
    void OnDestroy() override;

private:
    /// Measures the line written and not yet measured, plays the change of size, then the
    /// closing that followed it; leaves the end-of-frame settling.
    void Settle();

    bool measurePending_ = false;  // a line written in the end-of-frame routines, not measured
    bool closePending_ = false;    // and the box closed after it
    int settleHook_ = 0;           // the End-phase hook that settles them; 0 when none
};

}  // namespace game
