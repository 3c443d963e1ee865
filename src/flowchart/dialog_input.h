// Owns the turning of taps and keys into next-line requests for the say dialogue it sits beside.
// Its frame runs in numbered steps; a game changes a step through the virtual hooks below rather
// than by copying it.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/pointer_handlers.h"

namespace flowchart {

class Writer;

/// Told of a next-line request; the dialogue input tells every one on its object and children.
class NextLineListener {
public:
    virtual ~NextLineListener() = default;
    virtual void OnNextLineEvent() = 0;
};

enum class ClickMode {
    Disabled,       // taps do nothing; keys and the continue button still may
    ClickAnywhere,  // a tap on the story (not on a control) advances
    ClickOnDialog,  // a tap on the dialogue's own area advances
    ClickOnButton,  // only the continue button advances
};

class DialogInput : public engine::Cloneable<DialogInput>, public engine::PointerClickHandler {
public:
    ClickMode clickMode = ClickMode::ClickAnywhere;
    /// Seconds after a request during which further requests are ignored.
    float nextClickDelay = 0;
    /// The held cancel button writes the line out at once.
    bool cancelEnabled = true;
    /// While a menu shows options, taps on the dialogue and requests are dropped.
    bool ignoreMenuClicks = true;
    std::string submitButtonName = "Submit";
    std::string cancelButtonName = "Cancel";

    /// Asks for the next line (ignored while the ignore-click timer runs).
    void SetNextLineFlag();
    /// The continue button's handler: asks for the next line unless clicks are disabled.
    void SetButtonClickedFlag();
    /// Marks a tap on the dialogue's area, used in ClickOnDialog mode (OnPointerClick does it).
    void SetDialogClickedFlag();

    bool NextLineRequested() const { return nextLineInputFlag_; }
    bool DialogTapPending() const { return dialogClickedFlag_; }
    float IgnoreClickTimer() const { return ignoreClickTimer_; }

    void OnPointerClick() override;
    std::string TypeName() const override { return "DialogInput"; }

protected:
    void Update() override;

    // The frame, in order: 1 event system, 2 keys while writing, 3 taps by click mode,
    // 5 ignore-click timer, 6 menu rule and delivery. (A game's own step 4 handles what its
    // hooks below report.)
    /// Step 1: false when there is no event system: nothing happens this frame.
    virtual bool EventSystemStep();
    /// Step 2: while the writer writes, submit asks for the next line, else a held cancel does.
    virtual void WritingInputStep();
    /// Step 3: taps anywhere or on the dialogue, by click mode.
    virtual void ClickModeStep();
    /// Step 5: the ignore-click timer runs down by the frame's duration, never below 0.
    virtual void IgnoreClickTimerStep();
    /// Step 6: drops requests while a menu shows options, then tells every next-line listener.
    virtual void DeliverStep();

    /// Taps may advance the dialogue now (a game: no panel covers the story).
    virtual bool TapsAllowed() const { return true; }
    /// The held cancel button may advance the dialogue now.
    virtual bool CancelAllowed() const { return true; }
    /// Step 2 found the writer writing and neither key asked for a line.
    virtual void WritingWithoutRequest() {}
    /// Step 3, in a tap mode, asked for no line this frame.
    virtual void TapModeWithoutRequest() {}

    /// The writer on the dialogue's object, if any.
    Writer* GetWriter() const;

private:
    bool TappedAnywhere() const;

    mutable engine::Weak<Writer> writer_;
    bool nextLineInputFlag_ = false;
    bool dialogClickedFlag_ = false;
    float ignoreClickTimer_ = 0;
};

}  // namespace flowchart
