// Owns StageNew: the runtime's stage settings run by the simpler portrait controller, with a
// registry of its own enabled stages (the runtime's registry and its dimming never see it).
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "story/portrait_controller_new.h"

namespace game {

class StageNew final : public engine::Cloneable<StageNew, PortraitControllerNew> {
public:
    /// Enabled StageNew stages, in the order they were enabled (each once).
    static const std::vector<StageNew*>& ActiveStages();
    /// The first enabled StageNew, or nullptr.
    static StageNew* GetActiveStage();

    std::string TypeName() const override { return "StageNew"; }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
