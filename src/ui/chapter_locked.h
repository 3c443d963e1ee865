// The notice a tap on a locked chapter card opens. It is never the open popup: entering empties
// the registry's slot, and exiting announces nothing.
#pragma once

#include <string>

#include "ui/ui_base_handler.h"

namespace game {

class ChapterLocked final : public UIPopUpBaseHandler {
public:
    void EnterState() override;
    void ExitState() override;
    /// Plays the out animation, whose end exits.
    void OnOkClick() { AnimateOut(); }
    std::string TypeName() const override { return "ChapterLocked"; }
};

}  // namespace game
