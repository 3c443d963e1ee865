// The catalogue HUD.
#include "ui/hud_controller.h"

#include <fmt/format.h>

#include "core/game_manager.h"

namespace game {

namespace {
constexpr const char* kCheckTimeInvoke = "CheckTime";
}

void HUDController::EnterState() {
    ShowRoot(true);
    // Set before the checks start, so a key granted by a later check rewrites the texts at once.
    keysTimer.onKeyAdded = [this] { SetHUDUIData(); };
    keysTimer.Begin(GetEngine());
    SetHUDUIData();
    keysTimer.SetUpHudTimmerOnStart();
    entered_ = true;
    StartChecks();
}

void HUDController::ExitState() { ShowRoot(false); }

void HUDController::OnEnable() {
    // Enabling can come before the first EnterState, when keysTimer has no engine yet; entered_
    // holds the checks back until Begin has run.
    if (entered_) StartChecks();
}

void HUDController::StartChecks() {
    // Both EnterState and OnEnable come here, so cancelling by name first keeps a single repeat
    // running.
    CancelInvoke(kCheckTimeInvoke);
    InvokeRepeating([this] { keysTimer.CheckTime(); }, 1, 1, kCheckTimeInvoke);
}

void HUDController::SetHUDUIData() {
    auto* gameManager = GameManager::GameManager_();
    if (!gameManager) return;
    if (auto* keys = _keysText.Get()) keys->text = fmt::format("{}", gameManager->Keys());
    if (auto* gems = _gemsText.Get()) gems->text = fmt::format("{}", gameManager->Gems());
}

}  // namespace game
