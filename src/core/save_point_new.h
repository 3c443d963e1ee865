// The game's save point: it keeps only the newest save point in the history once the game has
// started, and records the camera of its target view in the flowchart's camera variables.
#pragma once

#include <string_view>

#include "flowchart/save_point.h"

namespace game {

class SavePointNew : public flowchart::SavePoint {
public:
    // Registered under the runtime's own type name, so every "SavePoint" in content is this one.
    std::string_view TypeName() const override { return "SavePoint"; }

protected:
    /// In order: the target view's camera into the real variables "CameraX", "CameraY",
    /// "CameraZ" (-10) and "CameraSize"; the history emptied when the game manager reports an
    /// optimised build; this save point added and, with fireEvent, announced; then continue.
    void Execute() override;
};

}  // namespace game
