// The catalogue HUD.
#include "ui/hud_controller.h"

#include <fmt/format.h>

#include "core/game_manager.h"

namespace game {

void HUDController::EnterState() {
    ShowRoot(true);
    UpdateHUD();
}

void HUDController::ExitState() { ShowRoot(false); }

void HUDController::UpdateHUD() {
    auto* gameManager = GameManager::GameManager_();
    if (!gameManager) return;
    if (auto* keys = _keysText.Get()) keys->text = fmt::format("{}", gameManager->Keys());
    if (auto* gems = _gemsText.Get()) gems->text = fmt::format("{}", gameManager->Gems());
}

}  // namespace game
