/*
 * Connects the menu's operations and the history's event to the save manager, which does the file
 * work. Start tries the slot at most once per run, guarded by a flag shared between menus. The
 * manager is looked up for each action and not kept.
 */
#include "flowchart/save_menu.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/static_state.h"
#include "flowchart/save_history.h"
#include "flowchart/save_manager.h"

namespace flowchart {

namespace {
// Loading on start happens once per run, not again in every scene that holds a menu.
bool gLoadedOnStart = false;
engine::StaticReset gReset([] { gLoadedOnStart = false; });

SaveManager* Manager() {
    SaveManager* manager = SaveManager::Instance();
    if (!manager) engine::log::Error("Save menu: no save manager in the scene; add one");
    return manager;
}
}  // namespace

void SaveMenu::Awake() {
    RegisterOperation("Save", [this] { Save(); });
    RegisterOperation("Load", [this] { Load(); });
    RegisterOperation("Restart", [this] { Restart(); });
}

void SaveMenu::OnEnable() {
    // autoSave is read at each event, so switching it takes effect without subscribing again.
    savePointAdded_ = SaveHistory::onSavePointAdded.Subscribe([this](const SavePointData&) {
        if (autoSave) Save();
    });
}

void SaveMenu::OnDisable() { savePointAdded_.Disconnect(); }

void SaveMenu::Start() {
    if (!loadOnStart || gLoadedOnStart) return;
    // Set before the slot is looked for, so a missing slot also uses up the run's one try.
    gLoadedOnStart = true;
    SaveManager* manager = SaveManager::Instance();
    if (manager && manager->SaveDataExists(SaveDataKey())) manager->Load(SaveDataKey());
}

void SaveMenu::Save() {
    SaveManager* manager = Manager();
    // An empty history is not written, so saving before the first save point leaves the old slot
    // alone.
    if (manager && manager->NumSavePoints() > 0) manager->Save(SaveDataKey());
}

void SaveMenu::Load() {
    SaveManager* manager = Manager();
    if (manager && manager->SaveDataExists(SaveDataKey())) manager->Load(SaveDataKey());
}

void SaveMenu::Restart() {
    SaveManager* manager = Manager();
    if (!manager) return;
    // Tested first, so a missing start scene costs the player neither slot nor history.
    if (manager->StartScene().empty()) {
        engine::log::Error("No start scene specified");
        return;
    }
    if (restartDeletesSave) manager->Delete(SaveDataKey());
    manager->ClearHistory();
    GetEngine().Scenes().LoadScene(manager->StartScene());
}

}  // namespace flowchart
