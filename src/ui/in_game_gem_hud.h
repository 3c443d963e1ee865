// The gem counter shown over premium choices and customisation screens. A popup by its base, but
// it plays no sound and never takes the open-popup slot, so the back key does not close it.
#pragma once

#include <string>

#include "engine/object.h"
#include "engine/ui/text.h"
#include "ui/ui_base_handler.h"

namespace game {

class InGameGemHUD final : public UIPopUpBaseHandler {
public:
    engine::Weak<engine::Text> gemText;

    /// The popup registry's gem counter, or nullptr when this build has none: callers check.
    static InGameGemHUD* Current();

    /// Shows the counter and writes the balance.
    void EnterState() override;
    /// Rewrites the balance; call after gems change.
    void UpdateHUDGem();
    void ExitState() override;
    std::string TypeName() const override { return "InGameGemHUD"; }
};

}  // namespace game
