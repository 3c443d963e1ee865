// The game's call command: the runtime's call, which also records the calling block as the
// player's last block and reports chapter progression once its target has started.
#pragma once

#include <string_view>

#include "flowchart/call.h"

namespace game {

class CallNew : public flowchart::Call {
public:
    // Registered under the runtime's own type name, so every "Call" in content is this one.
    std::string_view TypeName() const override { return "Call"; }

protected:
    /// Runs after the target block was started and before the call stops or continues its own
    /// block: the game manager records the calling block and reports Chapter_Progression.
    void OnTargetStarted(flowchart::Block& target) override;
};

}  // namespace game
