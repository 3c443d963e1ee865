// Sits on a button with a sound kind for it. Its click handler does nothing yet: whether a
// button should play its kind has not been decided, so buttons stay silent.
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

    engine::Button* Button() const { return button.Get(); }

    std::string TypeName() const override { return "AudioOnButtonClick"; }

protected:
    void Start() override;

private:
    engine::Weak<engine::Button> button;
    engine::Connection click_;
};

}  // namespace game
