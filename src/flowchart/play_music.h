// Owns the PlayMusic command: starts a music track through the music manager.
#pragma once

#include <string>
#include <tuple>

#include "engine/json_record.h"
#include "flowchart/command.h"

namespace flowchart {

class PlayMusic : public Command {
public:
    std::string musicClip;
    float atTime = 0;  // seconds into the track where it starts
    bool loop = true;
    float fadeDuration = 1;

    static constexpr auto Fields() {
        return std::tuple{engine::Field("musicClip", &PlayMusic::musicClip),
                          engine::Field("atTime", &PlayMusic::atTime),
                          engine::Field("loop", &PlayMusic::loop),
                          engine::Field("fadeDuration", &PlayMusic::fadeDuration)};
    }

    std::string_view TypeName() const override { return "PlayMusic"; }
    void OnEnter() override;
    std::string GetSummary() const override { return musicClip.empty() ? "Error: No music clip selected" : musicClip; }
    engine::Color GetButtonColor() const override { return {0.95f, 0.82f, 0.69f, 1}; }
};

}  // namespace flowchart
