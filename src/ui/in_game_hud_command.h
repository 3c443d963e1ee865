// The story command that decides at a story point whether the HUD bar may show: before the
// player's first customisation is done it hides the bar at once, afterwards it shows it.
#pragma once

#include <string>
#include <tuple>

#include "engine/json_record.h"
#include "flowchart/command.h"
#include "flowchart/object_ref.h"

namespace game {

class InGameHUD : public flowchart::Command {
public:
    flowchart::ObjectRef gameHUDController;  // the HUD bar's controller (or its object)

    static constexpr auto Fields() {
        return std::tuple{engine::Field("gameHUDController", &InGameHUD::gameHUDController)};
    }

    std::string_view TypeName() const override { return "InGameHUD"; }
    /// Enters or hides the HUD, then continues. A missing HUD is one log line; the story goes on.
    void OnEnter() override;
    std::string GetSummary() const override { return gameHUDController.Empty() ? "Error: no HUD" : gameHUDController.name; }
    engine::Color GetButtonColor() const override { return {0.56f, 0.49f, 0.89f, 1}; }
};

}  // namespace game
