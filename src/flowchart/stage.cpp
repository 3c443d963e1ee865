// Owns the stage's registry, its positions and the list of characters on it.
#include "flowchart/stage.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/static_state.h"
#include "flowchart/character.h"

namespace flowchart {
namespace {

// Holds plain pointers and owns no stage: OnEnable adds one and OnDisable takes it out.
struct Registry {
    std::vector<Stage*> stages;
    engine::StaticReset reset{[this] { stages.clear(); }};
};
// Built at the first call, so callers do not depend on the order in which statics are initialized.
Registry& Stages() {
    static Registry registry;
    return registry;
}

}  // namespace

const std::vector<Stage*>& Stage::ActiveStages() { return Stages().stages; }

Stage* Stage::GetActiveStage() {
    const auto& list = Stages().stages;
    return list.empty() ? nullptr : list.front();
}

// Remap turns references to the original's objects into references to their copies. The character
// list is emptied instead, so the copy starts with nobody on it.
void Stage::OnCloned(const engine::CloneMap& map) {
    map.Remap(portraitCanvas);
    map.Remap(defaultPosition);
    for (auto& position : positions) map.Remap(position);
    charactersOnStage.clear();
}

void Stage::Awake() {
    PortraitController::Awake();
    if (!positions.empty()) return;
    for (const auto& child : gameObject().Children())
        if (child.get() != portraitCanvas.Get()) positions.emplace_back(child.get());
}

void Stage::OnEnable() {
    auto& list = Stages().stages;
    // Enabling again keeps a stage's earlier place, which matters because GetActiveStage takes the
    // front.
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

// The others keep their order, so when the front stage goes, the one enabled next after it becomes
// active.
void Stage::OnDisable() { std::erase(Stages().stages, this); }

void Stage::Start() {
    if (auto* canvas = portraitCanvas.Get()) canvas->SetActive(true);
}

engine::GameObject* Stage::GetPosition(std::string_view positionString) const {
    if (positionString.empty()) return nullptr;
    // An entry whose object is gone gives null and is passed over.
    for (const auto& position : positions)
        if (auto* object = position.Get(); object && EqualsIgnoringCase(object->name(), positionString)) return object;
    return nullptr;
}

engine::GameObject& Stage::PortraitParent() const {
    if (auto* canvas = portraitCanvas.Get()) return *canvas;
    return gameObject();
}

// Compares addresses, so two characters with equal names are told apart.
bool Stage::IsOnStage(const Character& character) const {
    return std::any_of(charactersOnStage.begin(), charactersOnStage.end(),
                       [&](const auto& c) { return c.Get() == &character; });
}

void Stage::AddCharacter(Character& character) {
    if (!IsOnStage(character)) charactersOnStage.emplace_back(&character);
}

void Stage::RemoveCharacter(const Character& character) {
    // Entries whose character no longer exists are dropped along with the one asked for.
    std::erase_if(charactersOnStage, [&](const auto& c) { return !c || c.Get() == &character; });
}

}  // namespace flowchart
