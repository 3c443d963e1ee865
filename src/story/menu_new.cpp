// Adding a priced option to the game's menu dialogue.
#include "story/menu_new.h"

#include <fmt/format.h>

#include "core/paid_choices.h"
#include "engine/object.h"
#include "engine/static_state.h"
#include "engine/ui/button.h"
#include "flowchart/block.h"
#include "story/menu_dialog_new.h"

namespace game {
namespace {

// The template button an option copies its look from, found on the template's object the last
// time: every option of a chapter names one template or two, and finding the button on its
// object is most of the cost of adding an option.
struct LastTemplate {
    engine::Weak<engine::Object> named;  // what the option's reference points at
    engine::Weak<engine::Button> button;
    engine::StaticReset reset{[this] {
        named.Reset();
        button.Reset();
    }};
};

engine::Button* TemplateButton(const flowchart::ObjectRef& reference) {
    static LastTemplate last;
    engine::Object* named = reference.target.Get();
    if (!named) return nullptr;
    if (last.named.Get() == named) {
        if (engine::Button* button = last.button.Get()) return button;
    }
    engine::Button* button = reference.Get<engine::Button>();
    last.named = named;
    last.button = button;
    return button;
}

}  // namespace

void MenuNew::AddToMenu(flowchart::MenuDialog& menu, const std::string& shownText, bool hidden) {
    auto* gameMenu = dynamic_cast<MenuDialogNew*>(&menu);
    if (!gameMenu) {
        flowchart::Menu::AddToMenu(menu, shownText, hidden);
        return;
    }
    // The option is known by its command's id, which stays put when a content update renames its
    // block or adds lines around it. A record written before that named it by its block, its
    // place in the menu and its authored text (the shown one may carry the player's name), and
    // still counts. Only a price is recorded, and only a premium option can have been paid for:
    // an ordinary option, most of them, needs neither name.
    const std::string choiceId = isPremium || premiumValue > 0 ? fmt::format("menu #{}", ItemId()) : std::string();
    // Paid for earlier in this run of the chapter: offered again as an ordinary option.
    const bool paid =
        isPremium && (PaidChoices::IsPaidInCurrentChapter(choiceId) ||
                      PaidChoices::IsPaidInCurrentChapter(PaidChoices::ChoiceId(
                          ParentBlock() ? ParentBlock()->Name() : std::string(), gameMenu->NextOptionIndex(), text)));
    if (!gameMenu->AddOption(shownText, interactable, hidden, Lookup(targetBlock), TemplateButton(artButton),
                             isPremium && !paid, paid ? 0 : premiumValue, choiceId))
        Diagnostic("the menu has no free button for this option", "give the menu dialogue more option buttons");
}

std::string MenuNew::GetSummary() const {
    std::string summary = flowchart::Menu::GetSummary();
    if (isPremium) summary += fmt::format(" ({} gems)", premiumValue);
    return summary;
}

void MenuNew::Validate(flowchart::CommandCheck& check) const {
    flowchart::Menu::Validate(check);
    if (premiumValue < 0) check.Error("premiumValue", "a price cannot be negative");
    if (isPremium && premiumValue == 0) check.Error("premiumValue", "a premium option needs a price above 0");
    if (!artButton.Empty() && artButton.target.Get() && !artButton.Get<engine::Button>())
        check.Error("artButton", fmt::format("'{}' is not a button", artButton.name));
}

}  // namespace game
