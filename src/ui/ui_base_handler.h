// The panel contract: every panel and popup shows and hides one root object, may animate through
// the triggers "in" and "out", plays its entry and exit sounds, and exits when its out animation
// reports "OnPanelOutAnimComplete". Popups also announce opening and closing on onPopUpLoad.
#pragma once

#include <string>

#include "core/audio_manager.h"
#include "engine/alpha_target.h"
#include "engine/animator.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/object.h"

namespace game {

/// What panels and popups share: the four fields and the helpers built on them.
class PanelHandlerBase : public engine::Component, public engine::AnimationEventReceiver {
public:
    engine::Weak<engine::GameObject> _root;   // shown or hidden to show or hide the panel
    engine::Weak<engine::Animator> _animator;  // receives "in" and "out"; may be empty
    AudioBehaviourType _panelInAudioBehaviourType = AudioBehaviourType::None;
    AudioBehaviourType _panelaOutAudioBehaviourType = AudioBehaviourType::None;

    /// Shows and starts the panel.
    virtual void EnterState() = 0;
    /// Hides and stops the panel.
    virtual void ExitState() = 0;
    /// Called by the out animation when it has finished; exits the panel.
    virtual void OnPanelOutAnimComplete() { ExitState(); }

    /// The root is active in the hierarchy ("shown"). A panel without a root is never shown.
    bool IsShown() const;
    bool OnAnimationEvent(const char* name) override;

protected:
    /// Shows or hides the root; a missing root logs one line naming the panel.
    void ShowRoot(bool shown);
    /// Fires a trigger on the animator, if the panel has one.
    void Trigger(const std::string& trigger);
    /// Fires "out" and lets the out animation's end exit; a panel with no animator exits at once,
    /// so a close button always closes.
    void AnimateOut();
    /// Plays an interface sound through the audio manager, if there is one.
    static void PlaySound(AudioBehaviourType type);

private:
    bool warnedNoRoot_ = false;
};

/// The base of every panel (splash, story list, book panel, HUD, menus).
class UIBaseHandler : public PanelHandlerBase {};

/// The base of every popup.
class UIPopUpBaseHandler : public PanelHandlerBase {
public:
    // Raised by the popups themselves when they open (true) and close (false).
    static inline engine::StaticEvent<UIPopUpBaseHandler*, bool> onPopUpLoad;

protected:
    void Announce(bool isActive) { onPopUpLoad.Raise(this, isActive); }
};

}  // namespace game
