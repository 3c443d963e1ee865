// The catalogue menu.
#include "ui/catalog_menu_ui_controller.h"

#include "engine/log.h"
#include "ui/in_game_ui_controller.h"
#include "ui/ui_manager.h"

namespace game {

// The callback captures this, so the connection is kept in a member for OnDisable to end; the
// buttons follow announcements only while the component is enabled.
void CatalogMenuUIController::OnEnable() {
    connection_ = UIManager::onCatalogMenuButtonSet.Subscribe(
        [this](bool isSetting, bool isRestart) { SetCatlogMenuButtons(isSetting, isRestart); });
}

void CatalogMenuUIController::OnDisable() { connection_.Disconnect(); }

// The two flags are independent: (true, false) shows settings and hides restart. A button whose
// reference is unset is skipped without affecting the other.
void CatalogMenuUIController::SetCatlogMenuButtons(bool isSetting, bool isRestart) {
    if (auto* setting = _settingButton.Get()) setting->SetActive(isSetting);
    if (auto* restart = _ChapterRestartButton.Get()) restart->SetActive(isRestart);
}

void CatalogMenuUIController::OnSettingButtonClicked() {
    auto* registry = InGameUIController::inGameUIController();
    if (auto* settings = registry ? registry->settingController.Get() : nullptr)
        settings->EnterState();
    else
        engine::log::Warning("CatalogMenuUIController: no settings popup in this build");
}

// Handles a missing registry and a missing popup alike, but logs an error, where the settings
// button only warns.
void CatalogMenuUIController::OnChapterRestartButtonClicked() {
    auto* registry = InGameUIController::inGameUIController();
    if (auto* restart = registry ? registry->_chapterRestartController.Get() : nullptr)
        restart->EnterState();
    else
        engine::log::Error("CatalogMenuUIController: no chapter-restart popup to open");
}

}  // namespace game
