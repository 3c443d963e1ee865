// Sits on a button and plays its sound kind through the audio manager when the button is clicked
// (None: silent). The audio manager decides whether sound effects are on; this never plays a
// clip itself and never changes what the button does.
#pragma once

#include <string>

#include "core/audio_manager.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/ui/button.h"

namespace game {

class AudioOnButtonClick final : public engine::Cloneable<AudioOnButtonClick> {
public:
    AudioOnButtonClick() = default;
    /// A copy takes the kind; it connects to its own button on its first frame.
    AudioOnButtonClick(const AudioOnButtonClick& other)
        : engine::Cloneable<AudioOnButtonClick>(other), _audioBehaviourType(other._audioBehaviourType) {}

    AudioBehaviourType _audioBehaviourType = AudioBehaviourType::ButtonClick;  // content

    /// Connects to `target` now instead of on the first frame. A builder calls it before it binds
    /// the button's action: the manager has one source, so a sound the action plays (a popup
    /// coming in, a key spent) then replaces the click instead of being cut off by it.
    void ConnectTo(engine::Button& target);

    engine::Button* Button() const { return button.Get(); }
    /// Plays the kind now, as a click does.
    void PlaySound() const;

    std::string TypeName() const override { return "AudioOnButtonClick"; }

protected:
    /// Takes the button of its own object and connects to it, unless already connected.
    void Start() override;

private:
    engine::Weak<engine::Button> button;
    engine::Connection click_;
};

}  // namespace game
