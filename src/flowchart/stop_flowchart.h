// The Stop command: stops every running block of its flowchart, its own included.
#pragma once

#include <tuple>

#include "flowchart/command.h"

namespace flowchart {

class Stop : public Command {
public:
    static constexpr auto Fields() { return std::tuple{}; }
    std::string_view TypeName() const override { return "Stop"; }
    void OnEnter() override;
    engine::Color GetButtonColor() const override { return {0.92f, 0.62f, 0.58f, 1}; }
};

}  // namespace flowchart
