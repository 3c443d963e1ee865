// The game's play-sound command: story sound effects follow the player's sound-effects setting,
// and with effects off the story never waits for a sound that does not play.
#pragma once

#include <string_view>

#include "flowchart/play_sound.h"

namespace game {

class PlaySoundNew : public flowchart::PlaySound {
public:
    // Registered under the runtime's own type name, so every "PlaySound" in content is this one.
    std::string_view TypeName() const override { return "PlaySound"; }
    /// No clip: continues. Sound effects off (GameManager SFX): writes "SFX is disable", plays
    /// nothing and continues at once, even when set to wait until finished. Otherwise plays the
    /// clip through the music manager, waiting for its length when asked to.
    void OnEnter() override;
};

}  // namespace game
