// The Wait command: holds its block for a number of seconds of game time.
#pragma once

#include <tuple>

#include "engine/json_record.h"
#include "flowchart/command.h"

namespace flowchart {

class Wait : public Command {
public:
    float duration = 1;  // seconds; 0 or less continues within the frame's delayed calls

    static constexpr auto Fields() { return std::tuple{engine::Field("duration", &Wait::duration)}; }

    std::string_view TypeName() const override { return "Wait"; }
    /// Continues through a delayed call of the flowchart, so a deactivated flowchart stops waiting.
    void OnEnter() override;
    std::string GetSummary() const override;
    engine::Color GetButtonColor() const override { return {0.92f, 0.78f, 0.64f, 1}; }
    void Validate(CommandCheck& check) const override;
};

}  // namespace flowchart
