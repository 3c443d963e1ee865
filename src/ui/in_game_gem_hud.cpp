// The in-game gem counter.
#include "ui/in_game_gem_hud.h"

#include <fmt/format.h>

#include "core/game_manager.h"
#include "ui/in_game_ui_controller.h"

namespace game {

InGameGemHUD* InGameGemHUD::Current() {
    auto* registry = InGameUIController::inGameUIController();
    // The registry holds the counter as a plain popup, so the cast gives nullptr for an empty slot
    // and for a popup of another type.
    return registry ? dynamic_cast<InGameGemHUD*>(registry->inGameGemHUD.Get()) : nullptr;
}

void InGameGemHUD::EnterState() {
    ShowRoot(true);
    UpdateHUDGem();
}

void InGameGemHUD::UpdateHUDGem() {
    auto* gameManager = GameManager::GameManager_();
    // Without a game manager the text keeps its last number.
    if (auto* text = gemText.Get(); text && gameManager) text->text = fmt::format("{}", gameManager->Gems());
}

void InGameGemHUD::ExitState() { ShowRoot(false); }

}  // namespace game
