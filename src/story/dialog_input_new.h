// The game's dialogue input: taps do not advance the story while a panel of the game covers it,
// the held back (cancel) key never advances it, and a back press during a story returns the
// player to the catalogue with progress saved. Everything else is the runtime's dialogue input.
#pragma once

#include <string>

#include "flowchart/dialog_input.h"

namespace game {

class DialogInputNew : public engine::Cloneable<DialogInputNew, flowchart::DialogInput> {
public:
    std::string TypeName() const override { return "DialogInputNew"; }

protected:
    /// No panel over the story (GameManager::isAnyUIEnableOverGame) and no back press waiting.
    bool TapsAllowed() const override;
    bool CancelAllowed() const override;
    void WritingWithoutRequest() override { HandleBackPressIfAny(); }
    void TapModeWithoutRequest() override { HandleBackPressIfAny(); }

private:
    /// Clears the back press, marks the way home and reloads the catalogue.
    void HandleBackPressIfAny();
};

}  // namespace game
