// The short notices other screens open: no internet connection, and not enough keys for a new
// chapter. Both announce themselves, so device back closes them through the popup registry.
#pragma once

#include <string>

#include "ui/ui_base_handler.h"

namespace game {

class NoInternetConnectionController final : public UIPopUpBaseHandler {
public:
    void EnterState() override;
    void ExitState() override;
    /// Plays the out animation, whose end exits.
    void OnOKButtonClick() { AnimateOut(); }
    /// Exits at once.
    void OnCloseButtonClick() { ExitState(); }
    std::string TypeName() const override { return "NoInternetConnectionController"; }
};

class NotEnoughKeysController final : public UIPopUpBaseHandler {
public:
    void EnterState() override;
    void ExitState() override;
    /// Plays the out animation, whose end exits.
    void OnCloseButtonClick() { AnimateOut(); }
    std::string TypeName() const override { return "NotEnoughKeysController"; }
};

}  // namespace game
