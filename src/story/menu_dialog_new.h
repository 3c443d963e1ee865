// The game's menu dialogue: options styled like a template button, premium options showing their
// gem price on a badge, and a press that pays the option's price before the story goes on. With
// too few gems the choice is not taken and the menu stays.
#pragma once

#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/object.h"
#include "flowchart/menu_dialog.h"

namespace engine {
class Button;
class Text;
}

namespace game {

class MenuDialogNew : public engine::Cloneable<MenuDialogNew, flowchart::MenuDialog> {
public:
    /// Raised by MenuDialogNew after a paid choice changed the gem balance, so that a gem display
    /// (the in-game gem HUD) can show the new balance.
    static inline engine::StaticEvent<int> onGemsSpent;

    int buttonId = 0;                // the option button pressed last, counted from 0
    std::vector<int> _premiumValue;  // one price per button in use, in button order

    void SetButtonId(int id) { buttonId = id; }
    /// Appends a price for the next button.
    void PremiumValue(int premiumValue) { _premiumValue.push_back(premiumValue); }

    /// Adds one option on the next free button, looking like `inButton` (when given), with a
    /// price badge (the button's second child, its first child a text) shown for a premium
    /// option. False, recording nothing, when every button is taken. A hidden option still takes
    /// its button and its price, so prices stay aligned with buttons.
    bool AddOption(const std::string& text, bool interactable, bool hideOption, flowchart::Block* targetBlock,
                   engine::Button* inButton, bool isPremium, int premiumValue);
    /// The same, with the id under which the chapter's paid choices know the option: when its
    /// price is taken the choice is recorded, so meeting it again in this run of the chapter is
    /// free. While a premium option is shown the gem counter shows the balance.
    bool AddOption(const std::string& text, bool interactable, bool hideOption, flowchart::Block* targetBlock,
                   engine::Button* inButton, bool isPremium, int premiumValue, std::string choiceId);
    /// The runtime's adding, for menu commands that know no prices: the option costs nothing.
    bool AddOption(const std::string& text, bool interactable, bool hideOption, flowchart::Block* targetBlock) override;
    /// Also empties the price list (a taken option, a countdown that ran out, a clear-menu command)
    /// and puts away the gem counter the options brought up.
    void Clear() override;
    /// Pays the price of button `index` and takes the option; with too few gems the menu stays
    /// and a notice tells how many gems are missing.
    void OnOptionPressed(int index) override;

    std::string TypeName() const override { return "MenuDialogNew"; }

private:
    // Gives button `to` (its label `toLabel`) the sprite, colours, font and transition of `from`.
    void CopyLook(const engine::Button& from, engine::Button& to, engine::Text* toLabel);

    std::vector<std::string> choiceIds_;  // per button in use, beside _premiumValue; empty: not recorded
    bool gemHudShown_ = false;            // this menu brought the gem counter up
    engine::Weak<const engine::Button> lookFrom_;  // the template copied last, and its label
    engine::Weak<const engine::Text> lookLabel_;
};

}  // namespace game
