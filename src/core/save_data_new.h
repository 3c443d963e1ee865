// The game's save-data component: on the first chapter scene after a book restart it deletes
// every chapter slot of the book, so no chapter resumes from before the restart.
#pragma once

#include <string>

#include "flowchart/save_data.h"

namespace flowchart {
class SaveManager;
}

namespace game {

class SaveDataNew : public flowchart::SaveData {
public:
    std::string TypeName() const override { return "SaveDataNew"; }

protected:
    /// Without a save manager in the scene: one error line, nothing else. With the game
    /// manager's ResetGame set: each chapter's existing slot is deleted (the history emptied
    /// with it), then ResetGame is cleared.
    void Start() override;
};

/// Deletes the slot of every chapter of the first book of the first story that has one,
/// emptying the history for each, with a trace line per key; returns the last key found
/// ("" when none). Shared by the save-data component and the chapter-start reset command.
std::string DeleteBookChapterSlots(flowchart::SaveManager& manager);

}  // namespace game
