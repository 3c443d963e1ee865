// The InGameHUD story command.
#include "ui/in_game_hud_command.h"

#include "engine/engine.h"
#include "engine/preferences.h"
#include "flowchart/flowchart.h"
#include "ui/in_game_hud_controller.h"

namespace game {

void InGameHUD::OnEnter() {
    auto* hud = gameHUDController.Get<InGameHUDController>();
    if (!hud) {
        Diagnostic("no HUD to drive", "set gameHUDController to the chapter's HUD object (\"InGameHUD\")");
        Continue();
        return;
    }
    // A missing store or an unset key counts as not customised, so the bar is hidden; only a value
    // of exactly 1 enters it. EnterState is called directly because ShowHUD would read the same
    // preference again.
    auto* prefs = hud->GetEngine().Service<engine::Preferences>();
    if (prefs && prefs->GetInt(kCharacterInitPrefKey, 0) == 1)
        hud->EnterState();
    else
        hud->DisableHUD();
    Continue();
}

}  // namespace game
