// Deleting the book's chapter slots from a flowchart.
#include "core/reset_save_on_chapter_start.h"

#include "core/save_data_new.h"
#include "engine/log.h"
#include "flowchart/save_manager.h"

namespace game {

// Deletes the book's chapter slots through the helper shared with the save-data component, then
// continues whether or not a save manager exists. An empty result means no slot was found, and
// saveDataKey then keeps its earlier value.
void ResetSaveOnChapterStart::OnEnter() {
    if (flowchart::SaveManager* manager = flowchart::SaveManager::Instance()) {
        if (std::string last = DeleteBookChapterSlots(*manager); !last.empty()) saveDataKey = std::move(last);
        engine::log::Trace(Describe() + ": chapter slots of the book deleted");
    } else {
        engine::log::Error(Describe() + ": no save manager in the scene, chapter slots not deleted; add a "
                                        "ChapterSaveManager to the chapter scene");
    }
    Continue();
}

}  // namespace game
