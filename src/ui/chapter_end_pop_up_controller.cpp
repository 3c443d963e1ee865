// The closing popup after the last chapter written so far.
#include "ui/chapter_end_pop_up_controller.h"

namespace game {

void ChapterEndPopUpController::EnterState() {
    ShowRoot(true);
    Trigger("in");
    PlaySound(_panelInAudioBehaviourType);
    Announce(true);
}

void ChapterEndPopUpController::ExitState() {
    PlaySound(_panelaOutAudioBehaviourType);
    ShowRoot(false);
    Announce(false);
}

}  // namespace game
