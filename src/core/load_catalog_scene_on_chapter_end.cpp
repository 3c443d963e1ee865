// The chapter end's return to the catalogue, and the flag that tells the catalogue about it.
#include "core/load_catalog_scene_on_chapter_end.h"

#include <fmt/format.h>

#include "core/player_data_manager.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/static_state.h"
#include "flowchart/flowchart.h"
#include "flowchart/variable.h"

namespace game {
namespace {

// Ends a chapter by saving progress, resolving a scene name and loading that scene. OnEnable folds
// the old name field into the new one, which OnEnter relies on when it asks for the value. The
// flag raised just before loading sits in a function-local static, so it outlives the scene
// change.
constexpr const char* kNoSceneName = "Error: No scene name selected";

struct Flags {
    bool isLastSceneComplete = false;
    // The callback captures this, so the object must keep one address, which the static in
    // TheFlags() ensures.
    engine::StaticReset reset{[this] { isLastSceneComplete = false; }};
};

Flags& TheFlags() {
    static Flags flags;
    return flags;
}

}  // namespace

bool CatalogSceneFlags::isLastSceneComplete() { return TheFlags().isLastSceneComplete; }
void CatalogSceneFlags::SetIsLastSceneComplete(bool value) { TheFlags().isLastSceneComplete = value; }

// A variable that exists wins even when its value is empty; the written text serves only when no
// variable is named or the named one is not found.
std::string TextOrVariable::Value(const flowchart::Command& command) const {
    if (variable.Empty()) return text;
    if (flowchart::Variable* v = command.Lookup(variable)) return v->StringValue();
    command.Diagnostic(fmt::format("the text variable '{}' does not exist", variable.key),
                       "declare it in the flowchart or write the text in the command");
    return text;
}

// The variable is cleared because Value() would prefer it to the moved text, and the old name is
// emptied so that a second enable changes nothing.
void LoadCatalogSceneOnChapterEnd::OnEnable() {
    if (sceneNameOLD.empty()) return;
    _sceneName.text = sceneNameOLD;
    _sceneName.variable = {};
    sceneNameOLD.clear();
}

void LoadCatalogSceneOnChapterEnd::OnEnter() {
    // Comes before the checks, so the save is requested even when no scene gets loaded.
    PlayerDataManager::_playerDataManager().SavePlayerData();
    const std::string sceneName = _sceneName.Value(*this);
    flowchart::Flowchart* owner = GetFlowchart();
    if (!owner) return;
    engine::SceneManager& scenes = owner->GetEngine().Scenes();
    if (!scenes.IsRegistered(sceneName)) {
        engine::log::Error(fmt::format("{}: cannot load scene \"{}\": no such scene; set _sceneName to \"CatalogScene\"",
                                       Describe(), sceneName));
        return;
    }
    CatalogSceneFlags::SetIsLastSceneComplete(true);
    scenes.LoadScene(sceneName);
}

std::string LoadCatalogSceneOnChapterEnd::GetSummary() const {
    if (!_sceneName.variable.Empty()) return "{$" + _sceneName.variable.key + "}";
    return _sceneName.text.empty() ? kNoSceneName : _sceneName.text;
}

// An old-style name passes too, since OnEnable moves it into _sceneName.
void LoadCatalogSceneOnChapterEnd::Validate(flowchart::CommandCheck& check) const {
    if (_sceneName.Empty() && sceneNameOLD.empty()) check.Error("_sceneName", kNoSceneName);
}

}  // namespace game
