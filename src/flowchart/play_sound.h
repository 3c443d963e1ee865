// Owns the PlaySound command: a sound effect through the music manager, optionally holding the
// block until it has played. OnEnter is virtual so a game can decide whether sounds play at all.
#pragma once

#include <string>
#include <tuple>

#include "engine/json_record.h"
#include "flowchart/command.h"

namespace flowchart {

class PlaySound : public Command {
public:
    std::string soundClip;  // "" plays nothing
    float volume = 1;
    bool waitUntilFinished = false;

    static constexpr auto Fields() {
        return std::tuple{engine::Field("soundClip", &PlaySound::soundClip),
                          engine::Field("volume", &PlaySound::volume),
                          engine::Field("waitUntilFinished", &PlaySound::waitUntilFinished)};
    }

    std::string_view TypeName() const override { return "PlaySound"; }
    /// Without a clip the block goes on at once; otherwise PlayClip.
    void OnEnter() override;
    std::string GetSummary() const override { return soundClip.empty() ? "Error: No sound clip selected" : soundClip; }
    engine::Color GetButtonColor() const override { return {0.95f, 0.82f, 0.69f, 1}; }

protected:
    /// Plays the clip at the volume; goes on after the clip's length when waiting, else at once.
    void PlayClip();
};

}  // namespace flowchart
