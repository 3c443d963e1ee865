// The no-internet and not-enough-keys notices.
#include "ui/notice_popups.h"

namespace game {

// Entering shows the root before firing "in", plays the in sound and announces true; exiting hides
// it and announces false. Keep the two announcements paired, since device back relies on them.
void NoInternetConnectionController::EnterState() {
    ShowRoot(true);
    Trigger("in");
    PlaySound(_panelInAudioBehaviourType);
    Announce(true);
}

void NoInternetConnectionController::ExitState() {
    ShowRoot(false);
    PlaySound(_panelaOutAudioBehaviourType);
    Announce(false);
}

void NotEnoughKeysController::EnterState() {
    ShowRoot(true);
    Trigger("in");
    PlaySound(_panelInAudioBehaviourType);
    Announce(true);
}

void NotEnoughKeysController::ExitState() {
    ShowRoot(false);
    PlaySound(_panelaOutAudioBehaviourType);
    Announce(false);
}

}  // namespace game
