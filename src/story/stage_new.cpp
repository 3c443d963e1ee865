// StageNew's own registry of enabled stages.
#include "story/stage_new.h"

#include <algorithm>

#include "engine/static_state.h"

namespace game {
namespace {

// Keeps the enabled stages in one shared list that OnEnable and OnDisable maintain and the lookups
// read, so the active stage is the one enabled earliest among those still enabled.
struct Registry {
    std::vector<StageNew*> stages;
    engine::StaticReset reset{[this] { stages.clear(); }};
};
Registry& Stages() {
    static Registry registry;
    return registry;
}

}  // namespace

const std::vector<StageNew*>& StageNew::ActiveStages() { return Stages().stages; }

StageNew* StageNew::GetActiveStage() {
    const auto& list = Stages().stages;
    return list.empty() ? nullptr : list.front();
}

void StageNew::OnEnable() {
    auto& list = Stages().stages;
    // Enabling a stage already listed keeps its place.
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void StageNew::OnDisable() { std::erase(Stages().stages, this); }

}  // namespace game
