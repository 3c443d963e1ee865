// The scene parts of the story's momentary effects: the toast banner that comes down with a
// heading and a body and goes up again, and visual effects switched on for a set time. The
// commands that start them live in effect_commands.h; these never touch the story's flow.
#pragma once

#include <string>

#include "core/audio_manager.h"
#include "engine/animator.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/ui/text.h"

namespace game {

class ToastController final : public engine::Component {
public:
    engine::Weak<engine::Animator> animator;  // triggers "Down" and "Up"
    engine::Weak<engine::Text> headingText;
    engine::Weak<engine::Text> bodyText;
    AudioBehaviourType _panelInAudioBehaviourType = AudioBehaviourType::ToastIn;
    AudioBehaviourType _panelaOutAudioBehaviourType = AudioBehaviourType::ToastOut;

    /// Writes the texts, plays the in-sound and brings the banner down; `time` seconds later it
    /// goes up. Each call schedules its own "Up". Keep the component's object active meanwhile.
    void Show(const std::string& heading, const std::string& body, float time);
    /// Plays the out-sound and sends the banner up.
    void DelayedUp();
    std::string TypeName() const override { return "ToastController"; }
};

/// An effect shown for `duration` seconds. Put the component on an object that stays active:
/// hiding its own object would stop the timer that ends the effect.
class VFX : public engine::Component {
public:
    float duration = 1;
    engine::Weak<engine::GameObject> objectToTunOnOff;  // shown for the effect; may be empty

    /// Shows the object and ends the effect `duration` seconds later.
    virtual void Init();
    /// Hides the object.
    virtual void End();
    std::string TypeName() const override { return "VFX"; }

protected:
    void ScheduleEnd();
};

/// An effect that also restarts an animation from its default state.
class VFXAnimation final : public VFX {
public:
    engine::Weak<engine::Animator> animator;
    std::string animTriggerName;

    void Init() override;
    void End() override { VFX::End(); }
    std::string TypeName() const override { return "VFXAnimation"; }
};

/// Marks an effect object made of particles; it has no behaviour.
class VFXParticles final : public engine::Component {
public:
    std::string TypeName() const override { return "VFXParticles"; }
};

}  // namespace game
