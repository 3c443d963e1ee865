// Options with prices, and paying for the one pressed.
#include "story/menu_dialog_new.h"

#include <fmt/format.h>

#include "analytics/ui_analytics_manager.h"
#include "core/catalog.h"
#include "core/game_manager.h"
#include "core/live_records.h"
#include "core/paid_choices.h"
#include "core/player_data_manager.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "flowchart/block.h"
#include "story/gem_shortfall_notice.h"
#include "ui/high_contrast.h"
#include "ui/in_game_gem_hud.h"

namespace game {

namespace {

// The chapter id the events carry: the current chapter of the first book.
std::string CurrentChapterSceneName() {
    return PlayerDataManager::_playerDataManager()._catalogData->CurrentChapterSceneName();
}

}  // namespace

// Goes through the full form with a price of 0, so a free option still gets its slot in the price
// and id lists and later prices stay beside their buttons.
bool MenuDialogNew::AddOption(const std::string& text, bool interactable, bool hideOption, flowchart::Block* targetBlock) {
    return AddOption(text, interactable, hideOption, targetBlock, nullptr, false, 0);
}

bool MenuDialogNew::AddOption(const std::string& text, bool interactable, bool hideOption,
                              flowchart::Block* targetBlock, engine::Button* inButton, bool isPremium,
                              int premiumValue) {
    // The empty id means the option is charged like any other when it has a price, but no paid
    // choice is recorded for it.
    return AddOption(text, interactable, hideOption, targetBlock, inButton, isPremium, premiumValue, std::string());
}

bool MenuDialogNew::AddOption(const std::string& text, bool interactable, bool hideOption,
                              flowchart::Block* targetBlock, engine::Button* inButton, bool isPremium,
                              int premiumValue, std::string choiceId) {
    const int index = NextOptionIndex();
    // This test must stay ahead of the pushes below: an entry for a refused option would sit in
    // the lists without a button until the next Clear.
    if (index >= static_cast<int>(cachedButtons.size())) return false;
    engine::log::Trace("Next option value : {}", index);
    PremiumValue(premiumValue);
    // Pads with empty ids up to this button. With index 2 and one id stored, slot 1 becomes empty
    // and the new id lands in slot 2.
    choiceIds_.resize(static_cast<std::size_t>(index));  // a runtime option added none
    choiceIds_.push_back(std::move(choiceId));
    // The player weighs a price against the balance: it shows while a premium option is offered.
    if (isPremium && !hideOption && !gemHudShown_) {
        if (InGameGemHUD* hud = InGameGemHUD::Current()) {
            hud->EnterState();
            gemHudShown_ = true;
        }
    }

    if (engine::Button* button = cachedButtons[static_cast<std::size_t>(index)].Get()) {
        engine::GameObject* badge = button->gameObject().Child(1);
        // Buttons are reused from menu to menu, so a badge left on by an earlier premium option
        // has to go off before this option decides.
        if (badge) badge->SetActive(false);
        if (inButton) CopyLook(*inButton, *button, OptionLabel(index));
        if (isPremium && badge) {
            badge->SetActive(true);
            // A price of 1 reads "1 gem" and 5 reads "5 gems" in high contrast; otherwise the text
            // is the bare number.
            if (engine::GameObject* priceObject = badge->Child(0)) {
                // In high contrast the badge's gem picture turns to a plain shape: the price is said in words.
                if (auto* price = priceObject->GetComponent<engine::Text>())
                    price->text = HighContrast::IsOn(GetEngine())
                                      ? fmt::format("{} gem{}", premiumValue, premiumValue == 1 ? "" : "s")
                                      : std::to_string(premiumValue);
            }
        }
    }
    return flowchart::MenuDialog::AddOption(text, interactable, hideOption, targetBlock);
}

void MenuDialogNew::CopyLook(const engine::Button& from, engine::Button& to, engine::Text* toLabel) {
    const auto* fromImage = from.gameObject().GetComponent<engine::Image>();
    auto* toImage = to.gameObject().GetComponent<engine::Image>();
    if (fromImage && toImage) {
        toImage->sprite = fromImage->sprite;
        toImage->color = fromImage->color;
    }
    // Every option of a chapter copies one template or two: a template's label is found once.
    const engine::Text* fromLabel = lookLabel_.Get();
    // The remembered label counts only while it still exists and still sits on or under this same
    // template; a label destroyed or moved elsewhere leads to a new search.
    const bool kept = lookFrom_.Get() == &from && fromLabel &&
                      (&fromLabel->gameObject() == &from.gameObject() || fromLabel->gameObject().IsChildOf(from.gameObject()));
    if (!kept) {
        lookFrom_ = &from;
        lookLabel_ = fromLabel = from.gameObject().GetComponentInChildren<engine::Text>(true);
    }
    // When either side has no label, the option keeps its own text colour and font.
    if (fromLabel && toLabel) {
        toLabel->color = fromLabel->color;
        toLabel->font = fromLabel->font;  // face, size and style
    }
    to.transition = from.transition;
    to.spriteState = from.spriteState;
}

void MenuDialogNew::Clear() {
    flowchart::MenuDialog::Clear();
    _premiumValue.clear();
    choiceIds_.clear();
    // However many premium options were added, the counter was entered once, so it is left once,
    // and only if this menu brought it up.
    if (gemHudShown_) {
        gemHudShown_ = false;
        if (InGameGemHUD* hud = InGameGemHUD::Current()) hud->ExitState();
    }
}

void MenuDialogNew::OnOptionPressed(int index) {
    SetButtonId(index);
    // Comes before the early returns, so a press that is refused below stops the timers too.
    StopOptionTimers();
    // Read before TakeOption, which empties the list. An index outside the list counts as price 0.
    const int price = buttonId >= 0 && buttonId < static_cast<int>(_premiumValue.size())
                          ? _premiumValue[static_cast<std::size_t>(buttonId)]
                          : 0;
    GameManager* manager = GameManager::GameManager_();
    // Without a manager there is no balance to pay from, so a priced option is refused while a
    // free one still goes on.
    if (!manager && price > 0) {
        engine::log::Error(gameObject().Path() + ": a premium option was pressed but no GameManager is registered; "
                           "the chapter must be entered from the catalogue scene");
        return;
    }
    // A balance equal to the price is enough: 30 gems buy a 30 gem option, 29 bring up the notice.
    // Nothing has been taken or recorded yet, so the option can be pressed again.
    if (manager && manager->Gems() < price) {
        ShowGemShortfall(GetEngine(), price, manager->Gems());
        return;
    }

    // A copy, not a reference, because TakeOption clears the ids and this one is needed after it.
    const std::string choiceId =
        buttonId >= 0 && buttonId < static_cast<int>(choiceIds_.size()) ? choiceIds_[static_cast<std::size_t>(buttonId)]
                                                                         : std::string();
    // The target and its name are also fetched while the option still exists.
    flowchart::Block* target = OptionTarget(buttonId);
    const std::string blockName = target ? target->Name() : std::string();
    TakeOption(buttonId);  // clears the menu and its prices, lets the box close, starts the block at frame end
    // An option without a target block reports no progress, yet its price is still taken further
    // down.
    if (target) {
        if (manager) manager->SetLastBlockName(blockName);
        auto& analytics = UIAnalyticsManager::uiAnalyticsManager();
        if (price > 0) {
            PlayerGameDataSO& data = *PlayerDataManager::_playerDataManager()._playerGameData;
            ++data._totalPremiumChoices;
            // The count is raised first, so the player's first paid choice makes it 1 and sends
            // this event; the second makes it 2 and does not.
            if (data._totalPremiumChoices <= 1) analytics.setFirst_Premium_Choice(blockName, std::to_string(price));
        }
        // Sent for free and paid options alike.
        analytics.setChapter_ProgressionEvent(CurrentChapterSceneName(), blockName);
    }
    if (manager) {
        // Recorded before the gems go: a process that dies in between leaves the choice free,
        // never paid twice.
        if (price > 0 && !choiceId.empty()) PaidChoices::RecordInCurrentChapter(choiceId);
        // Also runs for a free option, with 0 to deduct.
        manager->SaveCurrency(price, 0, CurrencyConsume::Deduct);
        // The balance is read again after the deduction, so listeners get what is left: 50 gems
        // less a price of 30 raises 20. Free options raise nothing.
        if (price > 0) onGemsSpent.Raise(manager->Gems());
    }
}

}  // namespace game
