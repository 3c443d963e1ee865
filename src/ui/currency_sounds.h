// Gives every change of the gem and key balances its sound: a key spent on a new chapter, a key
// refilled by the timer, gems spent on a premium choice or item, gems earned by feedback. It
// watches the balances once a frame rather than asking each place that changes them, so a change
// from anywhere is heard; it never changes a balance.
#pragma once

#include <string>

#include "core/audio_manager.h"
#include "engine/component.h"

namespace game {

class CurrencySounds final : public engine::Component {
public:
    // The kinds played for a rise and a fall of each balance (content; None: silent).
    AudioBehaviourType gemCollect = AudioBehaviourType::GemCollect;
    AudioBehaviourType gemDeduct = AudioBehaviourType::GemDeduct;
    AudioBehaviourType keyCollect = AudioBehaviourType::KeyCollect;
    AudioBehaviourType keyDeduct = AudioBehaviourType::KeyDeduct;

    std::string TypeName() const override { return "CurrencySounds"; }

protected:
    /// The balances when the scene starts are the baseline: loading a progress file is silent.
    void Start() override;
    /// Runs after the frame's taps, so a currency sound replaces the click of the button that
    /// spent or earned. Gems sound before keys: when both change in a frame, the key is heard.
    void Update() override;

private:
    bool Read(int& gems, int& keys) const;

    bool known_ = false;
    int gems_ = 0;
    int keys_ = 0;
};

}  // namespace game
