// The HUD of the catalogue: the player's keys and gems, kept up to date every frame while shown.
// The key refill timer is not part of it.
#pragma once

#include <string>

#include "engine/object.h"
#include "engine/ui/text.h"
#include "ui/ui_base_handler.h"

namespace game {

class HUDController final : public UIBaseHandler {
public:
    engine::Weak<engine::Text> _keysText;
    engine::Weak<engine::Text> _gemsText;
    void EnterState() override;
    void ExitState() override;
    /// Writes the current balances into the texts.
    void UpdateHUD();
    std::string TypeName() const override { return "HUDController"; }

protected:
    void Update() override { UpdateHUD(); }
};

}  // namespace game
