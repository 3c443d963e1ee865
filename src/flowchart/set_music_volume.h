// Owns the SetMusicVolume command: fades the music to a volume, optionally holding the block.
#pragma once

#include <string>
#include <tuple>

#include "engine/json_record.h"
#include "flowchart/command.h"

namespace flowchart {

// OnEnter hands volume and fadeDuration to the music manager; waitUntilFinished decides what
// resumes the block, the fade's callback or OnEnter itself.
class SetMusicVolume : public Command {
public:
    float volume = 1;
    // In seconds, as the summary words it.
    float fadeDuration = 1;
    // When false, the next command may start while the volume is still changing.
    bool waitUntilFinished = false;

    static constexpr auto Fields() {
        return std::tuple{engine::Field("volume", &SetMusicVolume::volume),
                          engine::Field("fadeDuration", &SetMusicVolume::fadeDuration),
                          engine::Field("waitUntilFinished", &SetMusicVolume::waitUntilFinished)};
    }

    std::string_view TypeName() const override { return "SetMusicVolume"; }
    void OnEnter() override;
    std::string GetSummary() const override;
    engine::Color GetButtonColor() const override { return {0.95f, 0.82f, 0.69f, 1}; }
};

}  // namespace flowchart
