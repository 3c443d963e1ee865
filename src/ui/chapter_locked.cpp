// The chapter-locked notice.
#include "ui/chapter_locked.h"

#include "ui/in_game_ui_controller.h"

namespace game {

// Shows the notice and clears the registry's slot if a registry exists; closing hides the root
// without sound.
void ChapterLocked::EnterState() {
    ShowRoot(true);
    Trigger("in");
    if (auto* registry = InGameUIController::inGameUIController()) registry->ClearOpenPopUp();
}

void ChapterLocked::ExitState() { ShowRoot(false); }

}  // namespace game
