// Owns adding one option to the menu dialogue.
#include "flowchart/menu.h"

#include <string>
#include <typeinfo>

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
        // A closed menu gets its options in a row before it shows: its buttons then come on with
        // it, in one switch, instead of each in one of its own. It is held closed from here, so
        // that an option that fails on the way still leaves it to be shown (OnExit).
        if (menu->CanFillClosed())
            menu->HoldShow();
        else
            menu->SetActive(true);
        // Every option of every menu is substituted: into room kept from the last one, taken
        // while this option is added so that an option added meanwhile finds none to share.
        thread_local std::string room;
        std::string shown = std::move(room);
        flowchart->SubstituteVariablesInto(shown, text);
        AddToMenu(*menu, shown, hidden);
        room = std::move(shown);
        if (menu->ShowHeld() && !(RunGoesOn() && OptionFollows(*menu))) menu->SetActive(true);
    }
    Continue();
}

bool Menu::RunGoesOn() const {
    const Block* block = ParentBlock();
    return block && IsExecuting() && block->IsExecuting() && block->ActiveCommandIndex() == CommandIndex() &&
           !block->IsStopping();
}

bool Menu::OptionFollows(const MenuDialog& menu) const {
    const Block* block = ParentBlock();
    // An option of this command's own kind: the options of a menu are one kind, and asking for
    // the kind is much cheaper than a cast across the command's bases.
    const Command* following = block ? block->CommandAt(CommandIndex() + 1) : nullptr;
    if (!following || typeid(*following) != typeid(*this)) return false;
    const auto* next = static_cast<const Menu*>(following);
    return next->setMenuDialog.Empty() || next->setMenuDialog.Get<MenuDialog>() == &menu;
}

void Menu::OnExit() {
    // The run goes on into the next option, which shows the menu; a block that stops (or an
    // option that failed) enters none, and the options added so far show now.
    MenuDialog* menu = MenuDialog::ActiveMenuDialog();
    if (!menu || !menu->ShowHeld()) return;
    const Block* block = ParentBlock();
    if (block && block->IsExecuting() && !block->IsStopping() && OptionFollows(*menu)) return;
    menu->SetActive(true);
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
