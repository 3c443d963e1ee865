// The catalogue menu's two buttons, settings and book restart, shown as the catalogue announces;
// and the empty marker of catalogue-only objects.
#pragma once

#include <string>

#include "engine/game_object.h"
#include "engine/object.h"
#include "ui/ui_base_handler.h"

namespace game {

class CatalogMenuUIController final : public UIBaseHandler {
public:
    engine::Weak<engine::GameObject> _settingButton;
    engine::Weak<engine::GameObject> _ChapterRestartButton;

    void EnterState() override {}
    void ExitState() override {}
    /// Shows the settings button exactly when isSetting, the restart button exactly when isRestart.
    void SetCatlogMenuButtons(bool isSetting, bool isRestart);
    void OnSettingButtonClicked();
    void OnChapterRestartButtonClicked();
    std::string TypeName() const override { return "CatalogMenuUIController"; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Connection connection_;
};

/// Marks an object that belongs to the catalogue only. No fields, no behaviour.
class ChapterBlockInCatalog final : public engine::Component {
public:
    std::string TypeName() const override { return "ChapterBlockInCatalog"; }
};

}  // namespace game
