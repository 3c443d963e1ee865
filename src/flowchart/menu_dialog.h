// Owns a menu dialogue: a fixed, ordered set of option buttons filled one option at a time, the
// press of an option, the countdown that picks for the player, and the registry of the active
// menu. A game's menu derives from it to add prices per button through the virtual points below.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/transcript.h"

namespace engine {
class Button;
class Engine;
class Slider;
class Text;
}  // namespace engine

namespace flowchart {

class Block;

class MenuDialog : public engine::Cloneable<MenuDialog> {
public:
    /// Selects the first interactable option when nothing of the menu is selected.
    bool autoSelectFirstButton = false;
    /// The option buttons in order; when empty at creation, the Buttons below the dialogue in
    /// hierarchy order. Each option takes the next one.
    std::vector<engine::Weak<engine::Button>> cachedButtons;
    /// The countdown's slider; when empty at creation, the first Slider below the dialogue.
    engine::Weak<engine::Slider> cachedSlider;

    /// The menu options go to unless a command names another.
    static MenuDialog* ActiveMenuDialog();
    static void SetActiveMenuDialog(MenuDialog* dialog);
    /// The active menu; else the first in the scene (also an inactive one); else one made by the
    /// registered maker (optional, reset with the engine); nullptr when all fail.
    static MenuDialog* GetMenuDialog(engine::Engine& engine);
    static void SetDialogMaker(std::function<MenuDialog*(engine::Engine&)> maker);

    /// Puts an option on the next free button; false when every button is taken. A hidden option
    /// still takes its button (kept hidden), so whatever a game keeps per button stays aligned.
    /// Pressing the button runs OnOptionPressed with the button's index.
    virtual bool AddOption(const std::string& text, bool interactable, bool hideOption, Block* targetBlock);
    /// Shows the countdown: when `duration` seconds have passed without a choice, the menu is
    /// cleared and hidden and `targetBlock` (if any) starts.
    void ShowTimer(float duration, Block* targetBlock);
    /// Releases and hides every option button and the countdown; the next option takes button 0.
    virtual void Clear();

    /// Options shown now (buttons active).
    int DisplayedOptionsCount() const;
    bool IsActive() const;
    void SetActive(bool active);
    /// Options can be put on the menu while it is closed, to show with it when it opens: it has
    /// found its buttons and selects none of them itself.
    bool CanFillClosed() const;
    /// Keeps the closed menu closed while options are put on it; showing it (SetActive) ends it.
    void HoldShow() { showHeld_ = true; }
    bool ShowHeld() const { return showHeld_; }
    int NextOptionIndex() const { return nextOptionIndex_; }
    /// The block the option on button `index` leads to; nullptr when none.
    Block* OptionTarget(int index) const;
    /// Lets the active say dialogue fade out when its line is done.
    void HideSayDialog();

    MenuDialog() = default;
    /// A copy takes the settings, not the options.
    MenuDialog(const MenuDialog& other);
    void OnCloned(const engine::CloneMap& map) override;
    std::string TypeName() const override { return "MenuDialog"; }

    /// An option's button was pressed. By default the option is taken (TakeOption) after the
    /// countdown stops; a game may check a price first.
    virtual void OnOptionPressed(int index);

protected:
    void Awake() override;

    /// Clears the selection and stops the dialogue's routines (the countdown among them).
    void StopOptionTimers();
    /// Takes the option on button `index`: clears the menu, lets the say dialogue fade, hides the
    /// menu and starts the option's block at the end of the frame.
    void TakeOption(int index);
    /// The label of button `index`: the first Text on or below it, found once and kept while it
    /// stays there. nullptr when the button or its label is missing.
    engine::Text* OptionLabel(int index);

private:
    struct Option {
        engine::Weak<Block> target;
        std::string shown;     // the label as offered, for the reader's history
        bool offered = false;  // shown on its button, so that pressing the button takes it
    };
    // A button's press handler, connected the first time the button offers an option and kept
    // across menus: a press counts only while the button offers one.
    struct Press {
        engine::Weak<engine::Button> button;  // the button `connection` listens to
        engine::Connection connection;
    };
    engine::Routine WaitForTimeout(float duration, engine::Weak<Block> target);
    void StartBlock(Block* block);

    void ListenToPresses(int index, engine::Button& button);

    // Per button, in button order; the first nextOptionIndex_ are the options of the menu shown.
    // Kept across menus, so that a menu's options reuse the room of the last one's.
    std::vector<Option> options_;
    std::vector<engine::Weak<engine::Text>> labels_;  // the first Text below each button
    std::vector<Press> presses_;                      // per button
    int nextOptionIndex_ = 0;
    bool awake_ = false;     // the buttons and the countdown's slider are found
    bool showHeld_ = false;  // closed while a run of options is put on it
    engine::TranscriptEntry offered_;  // the history's entry for an offered option, its room kept
    bool tellingOption_ = false;       // offered_ is being told
};

}  // namespace flowchart
