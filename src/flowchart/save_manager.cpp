/*
 * Writes the run's save history to slot files, reads it back, and decides what runs once a scene
 * has loaded. A load checks the file, replaces the history and resumes its last entry, at once
 * when that entry's scene is active, otherwise by leaving it in gPendingRestore and loading the
 * scene. The scene-loaded handler then makes that entry, or else the start block, the pending
 * action for a later Update. The waiting entry is file-level state, so it survives a manager
 * destroyed by the scene change.
 */
#include "flowchart/save_manager.h"

#include <optional>
#include <system_error>

#include <fmt/format.h>

#include "engine/engine.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/static_state.h"
#include "flowchart/block.h"
#include "flowchart/flowchart.h"
#include "flowchart/save_history.h"
#include "flowchart/save_point.h"
#include "flowchart/save_point_data.h"

namespace flowchart {

namespace {
// Not owned: the first manager to awake sets it, and that manager's OnDestroy clears it.
SaveManager* gInstance = nullptr;
// A save whose scene a Load is loading; resumed by the save manager after the load.
std::optional<SavePointData> gPendingRestore;
// Engine teardown clears both, so a save still waiting for its scene is not resumed in the next
// engine.
engine::StaticReset gReset([] {
    gInstance = nullptr;
    gPendingRestore.reset();
});

// Why `key` cannot name a slot, or empty when it can.
std::string KeyProblem(std::string_view key) {
    if (key.empty()) return "it is empty";
    if (key.find('/') != std::string_view::npos || key.find('\\') != std::string_view::npos)
        return "it holds a path separator";
    // A plain substring test, so a harmless-looking "a..b" is refused as well as "..".
    if (key.find("..") != std::string_view::npos) return "it holds \"..\"";
    // The unsigned type matters: where char is signed, UTF-8 bytes such as 0xC3 would be negative,
    // count as below 0x20 and be refused.
    for (unsigned char c : key)
        if (c < 0x20 || c == 0x7f) return "it holds a control character";
    return {};
}
}  // namespace

SaveManager* SaveManager::Instance() { return gInstance; }

void SaveManager::Awake() {
    // A second manager stays unregistered, and OnEnable then leaves it without a subscription, so
    // one scene load does not queue two starts.
    if (gInstance && gInstance != this) {
        engine::log::Warning(fmt::format("A second save manager ('{}') was created; the one on '{}' stays in charge",
                                         name(), gInstance->name()));
        return;
    }
    gInstance = this;
}

void SaveManager::OnEnable() {
    if (gInstance != this) return;
    sceneLoaded_ = GetEngine().Scenes().sceneLoaded.Subscribe(
        [this](engine::Scene& scene, engine::LoadSceneMode mode) { OnSceneLoaded(scene, mode); });
}

void SaveManager::OnDisable() { sceneLoaded_.Disconnect(); }

void SaveManager::OnDestroy() {
    if (gInstance == this) gInstance = nullptr;
}

void SaveManager::Update() { RunPendingAction(); }

void SaveManager::RunPendingAction() {
    if (!pendingAction_) return;
    // The action is taken out and the member emptied before the call, so an action that sets a new
    // pending action keeps it for a later frame; clearing afterwards would drop it. The explicit
    // nullptr is needed because a moved-from std::function has an unspecified state.
    auto action = std::move(pendingAction_);
    pendingAction_ = nullptr;
    action();
}

void SaveManager::OnSceneLoaded(engine::Scene& /*scene*/, engine::LoadSceneMode mode) {
    // An additive load leaves the story's scene in place, so it neither starts nor resumes
    // anything.
    if (mode == engine::LoadSceneMode::Additive) return;
    if (gPendingRestore) {
        SavePointData data = std::move(*gPendingRestore);
        // Emptied here so that the next scene load starts normally instead of resuming this save
        // again. The lambda owns the data from now on.
        gPendingRestore.reset();
        SetPendingAction([this, data = std::move(data)] { RestoreSavePoint(GetEngine(), data); });
        return;
    }
    // A waiting restore replaces any pending action, but the default start gives way to one that
    // is already set.
    if (!HasPendingAction()) SetPendingAction([this] { ExecuteStartBlock(); });
}

// ---------------------------------------------------------------- slots

std::filesystem::path SaveManager::SaveFolder() const {
    const auto& data = GetEngine().DataFolder();
    // Without this test an empty data folder would yield the relative path "saves", under the
    // working directory.
    if (data.empty()) return {};
    return data / "saves";
}

std::optional<std::filesystem::path> SaveManager::SlotPath(std::string_view key) const {
    if (std::string problem = KeyProblem(key); !problem.empty()) {
        engine::log::Error(fmt::format("Save slot key \"{}\" is refused: {}; use a plain name", key, problem));
        return std::nullopt;
    }
    const auto folder = SaveFolder();
    if (folder.empty()) {
        engine::log::Error("Save slots are off: the engine has no data folder");
        return std::nullopt;
    }
    // The extension is appended, not replaced, so key "a.b" becomes "a.b.json" and stays distinct
    // from "a".
    return folder / (std::string(key) + ".json");
}

bool SaveManager::Save(std::string_view key) {
    const auto path = SlotPath(key);
    if (!path || !engine::CreateFolder(path->parent_path())) return false;
    const std::string text = engine::json::WritePretty(SaveHistory::Instance().ToData());
    return engine::WriteAtomic(*path, text);
}

bool SaveManager::Load(std::string_view key) {
    const auto path = SlotPath(key);
    if (!path) return false;
    std::error_code ec;
    // The error_code overload does not throw on a file system error; such a slot counts as
    // missing.
    if (!std::filesystem::is_regular_file(*path, ec)) {
        engine::log::Info(fmt::format("No save data in slot \"{}\"", key));
        return false;
    }
    const auto text = engine::ReadText(*path);
    if (!text) return false;
    SaveHistoryData data;
    const auto read = engine::json::Read(*text, data);
    if (!read) {
        engine::MoveAside(*path, fmt::format("save slot \"{}\" cannot be read ({}); it is treated as empty", key,
                                             read.errors.empty() ? std::string("unreadable") : read.errors.front()));
        return false;
    }
    // The file and each save point carry their own version, and a single newer one refuses the
    // whole slot. With kVersion 1, a point of version 2 is enough. This comes before Replace, so a
    // refused slot leaves the run's history as it was.
    bool newer = data.version > SaveHistoryData::kVersion;
    for (const auto& point : data.savePoints) newer = newer || point.version > SavePointData::kVersion;
    if (newer) {
        engine::log::Error(fmt::format("Save slot \"{}\" was written by a newer version of the game; it is left as it is",
                                       key));
        return false;
    }
    if (data.savePoints.empty()) {
        engine::log::Info(fmt::format("Save slot \"{}\" holds no save point", key));
        return false;
    }
    // Replaced before resuming, so the next save point reached finds the loaded one as its
    // predecessor. Replace gets a copy, which keeps back() valid on the next line.
    SaveHistory::Instance().Replace(data.savePoints);
    return Resume(data.savePoints.back());
}

bool SaveManager::Resume(const SavePointData& data) {
    auto& scenes = GetEngine().Scenes();
    if (!data.sceneName.empty() && data.sceneName != scenes.ActiveSceneName()) {
        if (!scenes.IsRegistered(data.sceneName)) {
            engine::log::Error(fmt::format("Save point '{}' belongs to scene '{}', which the game does not have",
                                           data.savePointKey, data.sceneName));
            return false;
        }
        // Set before LoadScene, so the entry is there whenever the scene-loaded handler runs, even
        // within that call. The result returned here is the load's; the restore itself comes
        // later.
        gPendingRestore = data;
        return scenes.LoadScene(data.sceneName);
    }
    return RestoreSavePoint(GetEngine(), data);
}

bool SaveManager::SaveDataExists(std::string_view key) const {
    const auto path = SlotPath(key);
    std::error_code ec;
    return path && std::filesystem::is_regular_file(*path, ec);
}

bool SaveManager::Delete(std::string_view key) {
    const auto path = SlotPath(key);
    if (!path) return false;
    std::error_code ec;
    // Removing a file that does not exist sets no error, so deleting an absent slot succeeds.
    std::filesystem::remove(*path, ec);
    if (ec) {
        engine::log::Error(fmt::format("Save slot \"{}\" could not be deleted: {}", key, ec.message()));
        return false;
    }
    return true;
}

void SaveManager::ClearHistory() { SaveHistory::Instance().Clear(); }

std::size_t SaveManager::NumSavePoints() const { return SaveHistory::Instance().NumSavePoints(); }

// ---------------------------------------------------------------- starting

bool SaveManager::ExecuteStartBlock() {
    for (Flowchart* flowchart : GetEngine().FindObjectsOfType<Flowchart>()) {
        for (const auto& block : flowchart->Blocks()) {
            for (const auto& command : block->Commands()) {
                const auto* point = dynamic_cast<const SavePoint*>(command.get());
                // The first marked point found ends the search, even if its block fails to start.
                // Commands before it in the block are skipped. It is not set as resuming, so it
                // executes as a save point reached in order.
                if (point && point->isStartPoint) return flowchart->ExecuteBlock(*block, point->CommandIndex());
            }
        }
    }
    engine::log::Trace("No save point is marked as the start point");
    return false;
}

}  // namespace flowchart
