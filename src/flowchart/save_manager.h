// The save manager: writes the save history to a slot file under a key and reads it back to
// resume the latest save point; runs a step after every scene load and at most one pending
// action per frame. One instance is registered at a time (Instance()).
//
// Slots live in the data folder's "saves" folder as "<key>.json", written atomically. A key
// that could leave that folder (empty, a path separator, "..", a control character) is refused.
// A slot that cannot be read is moved aside with an error line and treated as absent.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/scene.h"

namespace flowchart {

struct SavePointData;

class SaveManager : public engine::Component {
public:
    /// The scene a restart loads.
    std::string startScene;

    std::string TypeName() const override { return "SaveManager"; }
    /// The registered save manager, or nullptr.
    static SaveManager* Instance();

    // ---- slots ----
    /// Writes the whole history to the slot `key` (an empty history too). False on a refused key
    /// or a failed write (the old slot is then untouched).
    bool Save(std::string_view key);
    /// Reads the slot and resumes its latest save point (in another scene: that scene is loaded
    /// first). False when the slot is missing, damaged or holds nothing to resume.
    bool Load(std::string_view key);
    bool SaveDataExists(std::string_view key) const;
    /// Removes the slot; true when it is gone afterwards.
    bool Delete(std::string_view key);
    void ClearHistory();
    std::size_t NumSavePoints() const;
    const std::string& StartScene() const { return startScene; }

    /// The data folder's "saves" folder; empty when the engine has no data folder.
    std::filesystem::path SaveFolder() const;
    /// The slot file of `key`; nullopt, with an error line, for a refused key.
    std::optional<std::filesystem::path> SlotPath(std::string_view key) const;

    // ---- starting ----
    /// Runs the block of the first save point marked as a start point, from that save point.
    /// False when no save point is marked.
    bool ExecuteStartBlock();

    // ---- pending action ----
    /// The action Update runs once, on the manager's next frame, replacing any pending one.
    void SetPendingAction(std::function<void()> action) { pendingAction_ = std::move(action); }
    bool HasPendingAction() const { return static_cast<bool>(pendingAction_); }
    void ClearPendingAction() { pendingAction_ = nullptr; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    /// Runs after every scene load, additive ones included. The runtime's step: for a scene
    /// replacing the others, resume the save a Load was loading the scene for, else start at the
    /// start point; both as the pending action. A game replaces it.
    virtual void OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode);
    /// Runs and clears the pending action; called every frame.
    virtual void RunPendingAction();
    /// Resumes `data` in the active scene, or loads its scene and resumes there.
    bool Resume(const SavePointData& data);

private:
    engine::Connection sceneLoaded_;
    std::function<void()> pendingAction_;
};

}  // namespace flowchart
