// The quit popups.
#include "ui/game_quit_popup.h"

#include "engine/engine.h"
#include "engine/log.h"

namespace game {

// Shows and hides two quit popups. The first animates in and quits through a delayed call, while
// the second plays the panel sounds and asks the engine to quit directly.
void GameQuitPopUp::EnterState() {
    ShowRoot(true);
    Trigger("in");
}

void GameQuitPopUp::ExitState() {
    engine::log::Trace("GameQuitPopUp: closed");
    ShowRoot(false);
}

void GameQuitPopUp::OnKeepPlayingButtonClick() {
    Trigger("out");
    ExitState();
}

// Despite its name, this handler leads to quitting: QuitGame runs 0.6 seconds after the press.
void GameQuitPopUp::OnCancelButtonClick() { Invoke([this] { QuitGame(); }, kQuitDelaySeconds, "QuitGame"); }

void GameQuitPopUp::QuitGame() {
    engine::log::Info("GameQuitPopUp: quitting the game");
    GetEngine().RequestQuit();
}

void GameQuitPopUpController::EnterState() {
    ShowRoot(true);
    PlaySound(_panelInAudioBehaviourType);
}

void GameQuitPopUpController::ExitState() {
    PlaySound(_panelaOutAudioBehaviourType);
    ShowRoot(false);
}

void GameQuitPopUpController::OnCancelButtonClick() { GetEngine().RequestQuit(); }

}  // namespace game
