// Owns adding one option to the menu dialogue.
#include "flowchart/menu.h"

#include <string>

#include <fmt/format.h>

#include "flowchart/block.h"
#include "flowchart/flowchart.h"
#include "flowchart/menu_dialog.h"

namespace flowchart {

bool Menu::IsHidden() const {
    const Block* target = Lookup(targetBlock);
    return (hideIfVisited && target && target->ExecutionCount() > 0) || hideThisOption;
}

void Menu::OnEnter() {
    if (auto* named = setMenuDialog.Get<MenuDialog>()) MenuDialog::SetActiveMenuDialog(named);
    const bool hidden = IsHidden();
    Flowchart* flowchart = GetFlowchart();
    if (MenuDialog* menu = flowchart ? MenuDialog::GetMenuDialog(flowchart->GetEngine()) : nullptr) {
        menu->SetActive(true);
        // Every option of every menu is substituted: into room kept from the last one, taken
        // while this option is added so that an option added meanwhile finds none to share.
        thread_local std::string room;
        std::string shown = std::move(room);
        flowchart->SubstituteVariablesInto(shown, text);
        AddToMenu(*menu, shown, hidden);
        room = std::move(shown);
    }
    Continue();
}

void Menu::AddToMenu(MenuDialog& menu, const std::string& shownText, bool hidden) {
    if (!menu.AddOption(shownText, interactable, hidden, Lookup(targetBlock)))
        Diagnostic("the menu has no free button for this option", "give the menu dialogue more option buttons");
}

std::string Menu::GetSummary() const {
    if (targetBlock.Empty()) return "Error: No target block selected";
    if (text.empty()) return "Error: No button text selected";
    return text + " : " + targetBlock.name;
}

void Menu::GetConnectedBlocks(std::vector<Block*>& out) const {
    if (Block* target = Lookup(targetBlock)) out.push_back(target);
}

std::string Menu::GetStringId() const {
    const Flowchart* flowchart = GetFlowchart();
    return fmt::format("MENU.{}.{}", flowchart ? flowchart->LocalizationId() : std::string(), ItemId());
}

}  // namespace flowchart
