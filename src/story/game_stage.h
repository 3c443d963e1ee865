// What the game's two stages (the single-object portraits and the layered ones) do alike: dimming
// only marks the character, and a portrait request completes once its own fade has run.
#pragma once

#include <memory>

#include "flowchart/stage.h"

namespace game {

class GameStage : public flowchart::Stage {
public:
    /// Only the dimmed flag changes.
    void SetDimmed(flowchart::Character& character, bool dimmedState) override;

protected:
    /// A waiting request, or one without a completion, finishes at the end of the frame its fade
    /// ends in; any other completes at once.
    void FinishCommand(std::shared_ptr<flowchart::PortraitOptions> options) override;
};

}  // namespace game
