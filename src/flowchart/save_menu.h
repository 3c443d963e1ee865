// The save menu: loads the slot when the scene first starts, saves after every new save point
// when auto-saving, and offers Save, Load and Restart operations for buttons bound by content.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/event.h"
#include "flowchart/operation_target.h"

namespace flowchart {

class SaveMenu : public engine::Component, public OperationTarget {
public:
    std::string saveDataKey = "save_data";
    bool loadOnStart = true;   // on the first start of a menu in this run, load the slot if it exists
    bool autoSave = false;     // write the slot after every new save point
    bool restartDeletesSave = false;

    std::string TypeName() const override { return "SaveMenu"; }

    /// The slot every save, load, existence test and delete of the menu uses. A game may derive
    /// it from its own state.
    virtual std::string SaveDataKey() const { return saveDataKey; }

    /// Writes the history to the slot (when it holds a save point).
    void Save();
    /// Resumes the slot's latest save point, if the slot exists.
    void Load();
    /// Clears the history (and the slot, when restartDeletesSave) and loads the start scene.
    void Restart();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    engine::Connection savePointAdded_;
};

}  // namespace flowchart
