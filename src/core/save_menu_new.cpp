// The game's save menu key.
#include "core/save_menu_new.h"

#include "core/chapter_save_manager.h"

namespace game {

std::string SaveMenuNew::SaveDataKey() const { return CurrentChapterSaveKey(); }

}  // namespace game
