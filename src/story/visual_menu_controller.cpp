// Laying out, selecting and confirming picture options.
#include "story/visual_menu_controller.h"

#include <fmt/format.h>

#include "analytics/ui_analytics_manager.h"
#include "core/catalog.h"
#include "core/game_manager.h"
#include "core/paid_choices.h"
#include "core/player_data_manager.h"
#include "customization/layered_portrait.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transcript.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "flowchart/block.h"
#include "flowchart/flowchart.h"
#include "story/gem_shortfall_notice.h"
#include "story/menu_dialog_new.h"
#include "ui/in_game_ui_controller.h"

namespace game {

namespace {

// The chapter id the events carry: the current chapter of the first book.
std::string CurrentChapterSceneName() {
    return PlayerDataManager::_playerDataManager()._catalogData->CurrentChapterSceneName();
}

void SetSprite(const engine::Weak<engine::Image>& image, const std::string& sprite) {
    if (auto* i = image.Get()) i->sprite = sprite;
}

}  // namespace

void VisualMenuController::EnterState() { ShowRoot(true); }

// An option is known by its command's id and its place among the command's options, which stay
// put when a content update renames the command's block or adds lines around it.
std::string VisualMenuController::ChoiceId(int option) const {
    // The empty id stands for an option out of range or a panel opened without a command. The
    // third option of command 12 becomes "visual menu #12/2".
    if (option < 0 || option >= static_cast<int>(options.size()) || choiceCommandId < 0) return {};
    return fmt::format("visual menu #{}/{}", choiceCommandId, option);
}

// Needs no command id, so it also serves to record a payment when choiceCommandId is -1.
std::string VisualMenuController::EarlierChoiceId(int option) const {
    if (option < 0 || option >= static_cast<int>(options.size())) return {};
    return PaidChoices::ChoiceId(choiceBlockName, option, options[static_cast<std::size_t>(option)]._choiceDesText);
}

// Either id counts as paid, so a record under the older naming still makes the option free. It is
// asked afresh at layout, tap and confirmation, so all three follow the current payment records.
bool VisualMenuController::Priced(int option) const {
    if (option < 0 || option >= static_cast<int>(options.size())) return false;
    return options[static_cast<std::size_t>(option)]._isPreminumChoice &&
           !PaidChoices::IsPaidInCurrentChapter(ChoiceId(option)) &&
           !PaidChoices::IsPaidInCurrentChapter(EarlierChoiceId(option));
}

void VisualMenuController::ExitState() {
    if (auto* selection = finalSelection.Get()) selection->SetActive(false);
    ShowRoot(false);
}

// Shows the root first, then replaces what the last menu left: coroutines, invokes, options and
// the confirmation part. The options are copied, so the panel doesn't depend on the command's list
// afterwards. The caller must set choiceCommandId and choiceBlockName beforehand, as the layout
// reads them.
void VisualMenuController::AddOption(SelectOption opetionSelect, const std::string& text,
                                     const std::vector<VisualMenuData>& option) {
    EnterState();
    GameManager* manager = GameManager::GameManager_();
    if (auto* gems = gemText.Get()) gems->text = std::to_string(manager ? manager->Gems() : 0);
    StopAllCoroutines();
    CancelInvoke();
    // Holds the layout index for now, 2 for Option3; OptionSelected later reuses it for the tapped
    // option.
    selectedChoiceIndex = static_cast<int>(opetionSelect);
    options = option;
    if (auto* selection = finalSelection.Get()) selection->SetActive(false);
    commonString = text;
    ShowOptions();
}

void VisualMenuController::ShowOptions() {
    const engine::Weak<engine::GameObject>* groups[] = {&_optionGrounp1Parent, &_optionGrounp2Parent,
                                                        &_optionGrounp3Parent, &_optionGrounp4Parent,
                                                        &_optionGrounp5Parent};
    // None has the value 5 and matches no group, so the groups and optionsParent stay as they
    // were.
    if (selectedChoiceIndex >= 0 && selectedChoiceIndex < 5) {
        // All groups go off first, so a layout left from an earlier menu can't show beside the new
        // one; OptionsUIRefresh turns the chosen one on.
        for (const auto* group : groups)
            if (auto* g = group->Get()) g->SetActive(false);
        optionsParent = *groups[selectedChoiceIndex];
    }
    OptionsUIRefresh(selectedChoiceIndex);
}

void VisualMenuController::OptionsUIRefresh(int index) {
    engine::log::Trace(fmt::format("Visual choice index {}", index));
    DisableCommand();
    if (auto* parent = optionsParent.Get()) parent->SetActive(true);
    if (auto* question = commonText.Get()) question->text = commonString;
    if (index < 0 || index >= static_cast<int>(_optionsUIReferences.size())) return;
    const std::vector<VisualChoiceUI>& slots = _optionsUIReferences[static_cast<std::size_t>(index)]._visualChoiceUI;
    // Stops at the shortest of the layout's count, its slots and the options given: index 2 with
    // only two options fills slots 0 and 1 and leaves the third slot's pictures unchanged.
    for (int k = 0; k <= index && k < static_cast<int>(slots.size()) && k < static_cast<int>(options.size()); ++k) {
        const VisualMenuData& option = options[static_cast<std::size_t>(k)];
        const VisualChoiceUI& slot = slots[static_cast<std::size_t>(k)];
        const bool priced = Priced(k);
        SetSprite(slot._backgroundImg, priced ? PremiumBackgroud : NormalBackgroud);
        if (auto* icon = gemIcon.Get()) icon->SetActive(priced);
        SetSprite(slot._backHairImg, option._backHairImage);
        SetSprite(slot._frontHairImg, option._frontHairImage);
        SetSprite(slot._faceImg, option._faceImage);
        SetSprite(slot._bodyImg, option._bodyImage);
        SetSprite(slot._clothImg, option._clothsImage);
    }
}

void VisualMenuController::DisableCommand() {
    // An executing VisualMenu stops its block during this call, so the story waits until a
    // confirmed option starts another block.
    onCommandExecute.Raise();
    for (auto* portrait : GetEngine().FindObjectsOfType<CharacterPortraitPrefabController>())
        portrait->gameObject().SetActive(false);
}

// Only previews the choice: nothing is paid or started until FinalSelectionCompelted. An index
// outside the options leaves the earlier selection in place.
void VisualMenuController::OptionSelected(int i) {
    engine::log::Trace(fmt::format("Visual Index id : {}", i));
    if (i < 0 || i >= static_cast<int>(options.size())) return;
    selectedChoiceIndex = i;
    engine::GameObject* selection = finalSelection.Get();
    if (selection) selection->SetActive(true);
    const VisualMenuData& option = options[static_cast<std::size_t>(i)];
    const bool priced = Priced(i);
    if (auto* text = selectedChoiceText.Get()) text->text = option._choiceDesText;
    if (auto* icon = gemIcon.Get()) icon->SetActive(priced);
    if (auto* price = gemValueText.Get()) price->text = priced ? option._premiumValue : std::string();
    if (auto* background = selection ? selection->GetComponentInChildren<engine::Image>(true) : nullptr)
        background->sprite = priced ? PremiumButtonBackgroud : NormalButtonBackgroud;
}

// Pays if needed, closes the panel, starts the option's block and reports the choice. Each early
// return comes before ExitState, so a failed confirmation leaves the panel open and the player can
// choose again.
void VisualMenuController::FinalSelectionCompelted() {
    const int s = selectedChoiceIndex;
    if (s < 0 || s >= static_cast<int>(options.size())) return;
    const VisualMenuData option = options[static_cast<std::size_t>(s)];
    flowchart::Block* target = option._targetBlock.block.Get();
    GameManager* manager = GameManager::GameManager_();
    auto& analytics = UIAnalyticsManager::uiAnalyticsManager();

    // A premium option paid for earlier in this run of the chapter is taken as an ordinary one.
    if (Priced(s)) {
        // Unreadable price text ends the confirmation with no payment made and no block started.
        const std::optional<int> price = ParsePremiumValue(option._premiumValue);
        if (!price) return;
        if (!manager) {
            engine::log::Error(gameObject().Path() + ": a premium picture option was confirmed but no GameManager is "
                               "registered; the chapter must be entered from the catalogue scene");
            return;
        }
        gemValue = *price;
        // A balance equal to the price is enough: 30 gems buy an option priced 30, while 29 bring
        // up the shortfall notice.
        if (manager->Gems() < gemValue) {
            ShowGemShortfall(GetEngine(), gemValue, manager->Gems());
            if (!manager->checkInternetAvailability()) {
                InGameUIController* registry = InGameUIController::inGameUIController();
                if (auto* popup = registry ? registry->noInternetConnectionController.Get() : nullptr) popup->EnterState();
            }
            return;
        }
        // Before the gems go: never paid twice. Without a command's id the block's name is all there is.
        PaidChoices::RecordInCurrentChapter(choiceCommandId >= 0 ? ChoiceId(s) : EarlierChoiceId(s));
        manager->SaveCurrency(gemValue, 0, CurrencyConsume::Deduct);
        MenuDialogNew::onGemsSpent.Raise(manager->Gems());
        // The panel closes before the block runs, since that block may hold another visual menu
        // that opens it again.
        ExitState();
        engine::Transcript::onOptionChosen.Raise(option._choiceDesText);  // before the block's first line
        if (target && target->GetFlowchart()) target->GetFlowchart()->ExecuteBlock(*target);
        PlayerGameDataSO& data = *PlayerDataManager::_playerDataManager()._playerGameData;
        ++data._totalPremiumChoices;
        // The count has just been raised, so the first premium purchase finds it at 1 and sends
        // this event, while the second finds 2 and does not.
        if (data._totalPremiumChoices <= 1)
            analytics.setFirst_Premium_Choice(target ? target->Name() : std::string(), std::to_string(gemValue));
    } else {
        // Reported below as the price, so a premium option already paid for goes out as 0, not its
        // listed price.
        gemValue = 0;
        ExitState();
        engine::Transcript::onOptionChosen.Raise(option._choiceDesText);  // before the block's first line
        if (target && target->GetFlowchart()) target->GetFlowchart()->ExecuteBlock(*target);
    }

    // Paid and free choices meet here to close the HUD that VisualMenu::OnEnter opened.
    InGameUIController* registry = InGameUIController::inGameUIController();
    if (UIPopUpBaseHandler* hud = registry ? registry->inGameGemHUD.Get() : nullptr) hud->ExitState();
    else engine::log::Warning("InGame UI Controller instance is empty");
    // An option without a target still closes the panel and is reported, with an empty block name.
    const std::string blockName = target ? target->Name() : std::string();
    if (manager) manager->SetLastBlockName(blockName);
    const std::string chapter = CurrentChapterSceneName();
    analytics.setChoice_MadeEvent(chapter, blockName, std::to_string(gemValue));
    analytics.setChapter_ProgressionEvent(chapter, blockName);
}

// Sets the scale outright, so repeated taps keep the button at finalScale instead of growing it
// further.
void VisualMenuButtonController::ButtonClick() { gameObject().Rect().localScale = {finalScale, finalScale, finalScale}; }

void VisualMenuButtonController::ButtonDisselect() { gameObject().Rect().localScale = {1, 1, 1}; }

}  // namespace game
