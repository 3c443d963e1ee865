// Owns the StopMusic command: stops the music manager's track.
#pragma once

#include "flowchart/command.h"

namespace flowchart {

class StopMusic : public Command {
public:
    std::string_view TypeName() const override { return "StopMusic"; }
    void OnEnter() override;
    engine::Color GetButtonColor() const override { return {0.95f, 0.82f, 0.69f, 1}; }
};

}  // namespace flowchart
