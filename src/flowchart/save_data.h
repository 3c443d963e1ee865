// The scene's save-data component: which flowcharts a save records, and a first-frame step a
// game can extend (clearing slots on a restart, say). Without one, every flowchart is saved.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/object.h"

namespace flowchart {

class Flowchart;

class SaveData : public engine::Component {
public:
    /// The flowcharts to save; empty: every flowchart of the engine.
    std::vector<engine::Weak<Flowchart>> flowcharts;

    std::string TypeName() const override { return "SaveData"; }

protected:
    /// The first-frame step; the runtime's does nothing.
    void Start() override {}
};

}  // namespace flowchart
