// The game's save menu: every save, load, existence test and delete uses the chapter key, so a
// menu placed in any chapter scene works on that chapter's own slot.
#pragma once

#include <string>

#include "flowchart/save_menu.h"

namespace game {

class SaveMenuNew : public flowchart::SaveMenu {
public:
    /// The chapter key of the current chapter (CurrentChapterSaveKey).
    std::string SaveDataKey() const override;
    std::string TypeName() const override { return "SaveMenuNew"; }
};

}  // namespace game
