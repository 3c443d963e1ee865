// The HUD of the catalogue: the player's keys and gems, kept up to date every frame while shown,
// and the countdown to the next key, checked once a second while the HUD's object is active.
#pragma once

#include <string>

#include "engine/object.h"
#include "engine/ui/text.h"
#include "ui/keys_timer.h"
#include "ui/ui_base_handler.h"

namespace game {

class HUDController final : public UIBaseHandler {
public:
    engine::Weak<engine::Text> _keysText;
    engine::Weak<engine::Text> _gemsText;
    /// The key refill; its countdown text and container are wired by the scene builder.
    KeysTimer keysTimer;

    /// Shows the HUD, reads the key refill's reference and starts the checks, the first one a
    /// second from now.
    void EnterState() override;
    void ExitState() override;
    /// Writes the current balances into the texts.
    void SetHUDUIData();
    std::string TypeName() const override { return "HUDController"; }

protected:
    void Update() override { SetHUDUIData(); }
    // Hiding the object stops the checks; showing it again (the way back from a chapter load
    // that failed) starts them again.
    void OnEnable() override;

private:
    void StartChecks();
    bool entered_ = false;
};

}  // namespace game
