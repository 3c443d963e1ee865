// The game's rules for taps and the back key in a story.
#include "story/dialog_input_new.h"

#include "core/game_manager.h"

namespace game {

namespace {
bool BackPressWaiting() {
    GameManager* manager = GameManager::GameManager_();
    return manager && manager->NativeBackButtonClick();
}
}  // namespace

bool DialogInputNew::TapsAllowed() const {
    GameManager* manager = GameManager::GameManager_();
    if (!manager) return true;
    return !manager->isAnyUIEnableOverGame && !manager->NativeBackButtonClick();
}

bool DialogInputNew::CancelAllowed() const { return !BackPressWaiting(); }

void DialogInputNew::HandleBackPressIfAny() {
    GameManager* manager = GameManager::GameManager_();
    if (!manager || !manager->NativeBackButtonClick()) return;
    manager->SetNativeBackButtonClick(false);
    manager->SetGameToMainCatalog(true);
    manager->ReloadCatlogScene();
}

}  // namespace game
