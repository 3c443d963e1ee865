// The game's dialogue input: taps do not advance the story while a panel of the game covers it,
// the held back (cancel) key never advances it, a press on the story held for a moment shows the
// line being written whole, and a back press during a story returns the player to the catalogue
// with progress saved. Everything else is the runtime's dialogue input.
#pragma once

#include <string>

#include "flowchart/dialog_input.h"

namespace game {

class DialogInputNew : public engine::Cloneable<DialogInputNew, flowchart::DialogInput> {
public:
    /// A press that asked for a line and is still held this long writes that line out whole.
    float holdSeconds = 0.35f;

    std::string TypeName() const override { return "DialogInputNew"; }

protected:
    /// The runtime's taps, then tap-and-hold: a press that advanced the story (or finished a
    /// line) and stays down past holdSeconds asks once more, which writes the new line whole.
    void ClickModeStep() override;
    /// No panel over the story (GameManager::isAnyUIEnableOverGame) and no back press waiting.
    bool TapsAllowed() const override;
    bool CancelAllowed() const override;
    void WritingWithoutRequest() override { HandleBackPressIfAny(); }
    void TapModeWithoutRequest() override { HandleBackPressIfAny(); }

private:
    /// Clears the back press, marks the way home and reloads the catalogue.
    void HandleBackPressIfAny();

    bool holding_ = false;  // the pointer is down on a press that asked for a line
    double held_ = 0;       // seconds it has been down
};

}  // namespace game
