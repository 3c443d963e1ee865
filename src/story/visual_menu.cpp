// The visual menu command.
#include "story/visual_menu.h"

#include <charconv>

#include <fmt/format.h>

#include "engine/log.h"
#include "flowchart/block.h"
#include "flowchart/flowchart.h"
#include "story/visual_menu_controller.h"
#include "ui/in_game_ui_controller.h"

namespace game {

// Opens the picture-choice panel from the story and checks the command's data. Entering shows the
// gem HUD, gives the controller the ids and options, and then waits, as nothing here continues the
// block on that path; the controller's event, subscribed in OnEnable, stops the block instead. The
// price parser is strict, and Validate uses it to report bad prices.
std::optional<int> ParsePremiumValue(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    // The whole text must be consumed: "5 gems" stops after the 5 and gives nothing, as does a
    // number too large for int.
    if (error != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

void VisualMenu::OnEnable() {
    // Only the command that is waiting for its options ends its block; other visual menus of the
    // flowchart leave theirs running.
    commandExecute_ = VisualMenuController::onCommandExecute.Subscribe([this] {
        if (IsExecuting()) StopParentBlock();
    });
}

void VisualMenu::OnEnter() {
    auto* controller = visualMenuController.Get<VisualMenuController>();
    InGameUIController* registry = InGameUIController::inGameUIController();
    if (UIPopUpBaseHandler* hud = registry ? registry->inGameGemHUD.Get() : nullptr) hud->EnterState();
    else engine::log::Warning("InGame UI Controller instance is empty");
    if (!controller) {
        engine::log::Warning("Visual Menu instance is null.");
        // With no panel there is nothing to wait for, so the story moves on to the next command.
        Continue();
        return;
    }
    // A command entered before its flowchart was enabled has not subscribed yet.
    if (!commandExecute_.Connected()) OnEnable();
    // Both ids are set before AddOption, which works out prices from them while laying the options
    // out and raises the event that stops this block.
    controller->choiceCommandId = ItemId();
    controller->choiceBlockName = ParentBlock() ? ParentBlock()->Name() : std::string();
    controller->AddOption(_optionSelect, _commonText, _visualMenuOption);
}

std::string VisualMenu::GetStringId() const {
    const flowchart::Flowchart* chart = GetFlowchart();
    return fmt::format("MENU.{}.{}", chart ? chart->LocalizationId() : std::string(), ItemId());
}

void VisualMenu::GetConnectedBlocks(std::vector<flowchart::Block*>& out) const {
    for (const VisualMenuData& option : _visualMenuOption)
        if (flowchart::Block* block = Lookup(option._targetBlock)) out.push_back(block);
}

void VisualMenu::Validate(flowchart::CommandCheck& check) const {
    // The enum counts from zero, so Option3 has the value 2 and needs three records.
    const int shown = static_cast<int>(_optionSelect) + 1;
    if (_optionSelect == SelectOption::None) check.Error("_optionSelect", "choose how many options to show (Option1 to Option5)");
    else if (static_cast<int>(_visualMenuOption.size()) < shown)
        check.Error("_visualMenuOption", fmt::format("{} shows {} options but only {} are given",
                                                     engine::json::EnumToName(_optionSelect), shown, _visualMenuOption.size()));
    for (const VisualMenuData& option : _visualMenuOption) {
        if (option._targetBlock.Empty()) check.Error("_visualMenuOption", "every option needs a _targetBlock");
        if (option._isPreminumChoice) {
            const std::optional<int> price = ParsePremiumValue(option._premiumValue);
            if (!price || *price <= 0)
                check.Error("_visualMenuOption", fmt::format("'{}' is not a price above 0", option._premiumValue));
        }
    }
}

}  // namespace game
