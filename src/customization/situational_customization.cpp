// Offering, paying for and collecting situational looks.
#include "customization/situational_customization.h"

#include <algorithm>

#include <fmt/format.h>

#include "analytics/ui_analytics_manager.h"
#include "core/catalog.h"
#include "core/game_manager.h"
#include "core/paid_choices.h"
#include "core/player_data_manager.h"
#include "customization/appearance_dressing.h"
#include "customization/character_new.h"
#include "customization/initial_customization_look.h"
#include "customization/situational_customization_controller.h"
#include "engine/animator.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "flowchart/block.h"
#include "flowchart/flowchart.h"
#include "flowchart/stage.h"
#include "story/gem_shortfall_notice.h"
#include "story/menu_dialog_new.h"
#include "ui/in_game_ui_controller.h"

namespace game {

namespace {

PlayerDataManager& Manager() { return PlayerDataManager::_playerDataManager(); }

// The chapter id the events carry: the current chapter of the first book.
std::string CurrentChapterSceneName() {
    return PlayerDataManager::_playerDataManager()._catalogData->CurrentChapterSceneName();
}

// Either a missing registry or an unset gem HUD ends in a warning only; the customisation goes on
// without the gem display.
void ShowGemHUD(bool shown) {
    InGameUIController* registry = InGameUIController::inGameUIController();
    UIPopUpBaseHandler* hud = registry ? registry->inGameGemHUD.Get() : nullptr;
    if (!hud) {
        engine::log::Warning("InGame UI Controller instance is empty");
        return;
    }
    if (shown) hud->EnterState();
    else hud->ExitState();
}

// An image that is not wired is skipped, so a panel may lack a layer and the rest of the preview
// is still dressed.
void Put(const engine::Weak<engine::Image>& image, const std::string& sprite) {
    if (auto* i = image.Get()) i->sprite = sprite;
}
void Write(const engine::Weak<engine::Text>& text, const std::string& value) {
    if (auto* t = text.Get()) t->text = value;
}

// The position of the item `id` in a collected list, or -1 when the player does not own it.
template <class Item, class IdOf>
int CollectedPosition(const std::vector<Item>& collected, int id, IdOf idOf) {
    // The result is a position in the collected list, not an item id. With collected ids 4 and 9,
    // id 9 gives 1 and id 5 gives -1; if an id occurs twice, the first entry wins.
    for (std::size_t i = 0; i < collected.size(); ++i)
        if (idOf(collected[i]) == id) return static_cast<int>(i);
    return -1;
}
int OwnedHair(int id) {
    return CollectedPosition(Manager()._hairCollected, id, [](const PlayerHairSO& h) { return h._hairIndex; });
}
int OwnedOutfit(int id) {
    return CollectedPosition(Manager()._outFitCollected, id, [](const PlayerOutfitSO& o) { return o._outfitIndex; });
}

}  // namespace

// ---- panels ----

void SituationalCustomizationUIHandler::OnShow() {
    _isReadyForInput = true;  // a new showing never waits on an earlier preview animation
    // Draws the offer at `index` before anything is clicked, so the offers and `index` must be in
    // place before OnShow is called.
    ChangeCostume(index);
    // With a single offer, or none, there is nothing to step through and both arrows are hidden.
    const bool arrows = Count() > 1;
    if (auto* left = leftArrowButton.Get()) left->SetActive(arrows);
    if (auto* right = rightArrowButton.Get()) right->SetActive(arrows);
}

// `isPremium` here means that a price is due now, as worked out by Priced; a premium item already
// owned or paid for arrives as false and hides the tag.
void SituationalCustomizationUIHandler::ShowPrice(bool isPremium, int price) {
    engine::GameObject* tag = premiumPriceTag.Get();
    if (!tag) return;
    tag->SetActive(isPremium);
    if (!isPremium) return;
    // The price text must be on the tag's child at index 1; with another layout the tag appears
    // but its number is not updated.
    if (engine::GameObject* label = tag->Child(1)) {
        if (auto* text = label->GetComponent<engine::Text>()) text->text = std::to_string(price);
    }
}

// Only checks and informs, deducting nothing; Pay does that later. A balance equal to the price is
// enough: at a price of 20, 20 gems pass and 19 do not.
bool SituationalCustomizationUIHandler::CanPay(bool isPremium, int price) {
    if (!isPremium) return true;
    GameManager* manager = GameManager::GameManager_();
    if (!manager) {
        engine::log::Error("a premium look was chosen but no GameManager is registered; "
                           "the chapter must be entered from the catalogue scene");
        return false;
    }
    if (manager->Gems() >= price) return true;
    ShowGemShortfall(manager->GetEngine(), price, manager->Gems());
    // The connection popup comes on top of the shortfall notice, and only when gems are short; a
    // player who can afford the look is not asked for a connection.
    if (!manager->checkInternetAvailability()) {
        InGameUIController* registry = InGameUIController::inGameUIController();
        if (auto* popup = registry ? registry->noInternetConnectionController.Get() : nullptr) popup->EnterState();
    }
    return false;
}

// The choose methods call this only after CanPay has agreed to the same price. The balance is not
// checked again here.
void SituationalCustomizationUIHandler::Pay(bool isPremium, int price) {
    GameManager* manager = GameManager::GameManager_();
    if (!isPremium || !manager) return;
    manager->SaveCurrency(price, 0, CurrencyConsume::Deduct);
    // Gems() is read after the deduction, so listeners receive the balance left over rather than
    // the amount spent.
    MenuDialogNew::onGemsSpent.Raise(manager->Gems());
    PlayerGameDataSO& data = *Manager()._playerGameData;
    ++data._totalPremiumChoices;
    // The counter has just been raised, so the first paid choice takes it from 0 to 1 and is
    // reported; the second makes it 2 and is not.
    if (data._totalPremiumChoices <= 1)
        UIAnalyticsManager::uiAnalyticsManager().setFirst_Premium_Choice(manager->LastBlockName(), std::to_string(price));
}

// An offer is known by its command's id and the offered item's id, which stay put when a content
// update renames the command's block or adds lines around it.
std::string SituationalCustomizationUIHandler::ChoiceId(int itemId) const {
    // A negative command id means that no command has identified the offer, and no id is made.
    // Command 12 offering item 7 gives "customisation #12/7".
    if (choiceCommandId < 0) return {};
    return fmt::format("customisation #{}/{}", choiceCommandId, itemId);
}

// This id depends on the block's name and the offer's position, so renaming the block or
// reordering its offers leads to a different one. Priced still accepts it as proof of payment.
std::string SituationalCustomizationUIHandler::EarlierChoiceId(int position, int itemId) const {
    return PaidChoices::ChoiceId(choiceBlockName, position, std::to_string(itemId));
}

void SituationalCustomizationUIHandler::RecordPaid(int position, int itemId) const {
    // Without a command's id the block's name is all there is.
    PaidChoices::RecordInCurrentChapter(choiceCommandId >= 0 ? ChoiceId(itemId) : EarlierChoiceId(position, itemId));
}

bool SituationalCustomizationUIHandler::Priced(bool isPremium, bool owned, int position, int itemId) const {
    // A price is due only for a premium item that is neither owned nor recorded as paid under
    // either form of id. The preview and the choose methods both ask here, so the price shown is
    // the price charged.
    return isPremium && !owned && !PaidChoices::IsPaidInCurrentChapter(ChoiceId(itemId)) &&
           !PaidChoices::IsPaidInCurrentChapter(EarlierChoiceId(position, itemId));
}

// The position sent is that of the worn item in the collection, not of an offer. OnDone does not
// use it to pick a block when the go-as-is flag is true.
void SituationalCustomizationUIHandler::OnGoAsIsButtonClicked() { RaiseDone(SelectedPosition(), true); }

// The preview keeps the rest of the current look around the offered item.
void SituationalCharacterCustomizationUIHandler_Hairs::ChangeCostume(int itemIndex) {
    // Covers an empty offer list too: `index` is 0 and Count() is 0, so the preview is left as it
    // was.
    if (itemIndex < 0 || itemIndex >= Count()) return;
    const PlayerSituationalHairData& offer = _playerHairData[static_cast<std::size_t>(itemIndex)];
    // Outfit, face and body come from the player's saved look; only the two hair layers show the
    // offer. Nothing is worn or collected by previewing.
    const LookSprites look = CurrentLook(Manager());
    Put(_playerBackHairs, offer._playerHairData._backHairImage);
    Put(_playerFrontHairs, offer._playerHairData._frontHairImage);
    Put(_playerOutfit, look.outfit);
    Put(_playerFace, look.face);
    Put(_playerBody, look.body);
    Write(titleText, offer._playerHairData._hairTitle);
    Write(descriptionText, offer._playerHairData._hairDescription);
    const int hairId = offer._playerHairData._hairIndex;
    ShowPrice(Priced(offer.IsPremium, OwnedHair(hairId) >= 0, itemIndex, hairId), offer.PremiumValue);
}

// The order matters: work out the price, check the gems, dress and collect, record the payment,
// tell the listeners, deduct, then save.
void SituationalCharacterCustomizationUIHandler_Hairs::ChooseSituationalCharacterHair() {
    if (index < 0 || index >= Count()) return;
    // A copy, because RaiseDone can start another block whose command refills `_playerHairData`; a
    // reference could dangle by the time Pay reads the price.
    const PlayerSituationalHairData offer = _playerHairData[static_cast<std::size_t>(index)];
    id = offer._playerHairData._hairIndex;
    PlayerDataManager& manager = Manager();
    const int owned = OwnedHair(id);
    // Decided once and kept. After the hair is collected or the payment recorded, Priced would
    // answer false and Pay would deduct nothing.
    const bool priced = Priced(offer.IsPremium, owned >= 0, index, id);
    // Leaving here changes neither the look nor the collection, and the panel stays open for
    // another choice.
    if (!CanPay(priced, offer.PremiumValue)) return;

    if (owned < 0) {
        // The character may be unset; the hair is then still collected, and only the dressing of
        // the story character is left out.
        if (CharacterNew* player = character.Get()) {
            player->SetHairBackImage(offer._playerHairData._backHairImage);
            player->SetHairFrontImage(offer._playerHairData._frontHairImage);
        }
        engine::log::Info(fmt::format("Hair {} collected", id));
        CollectHair(manager, offer._playerHairData);
    } else {
        // Chosen from the collection: it becomes the hair worn, as a new one would.
        manager._playerCustomizationData->_hairSelectedIndex = owned;
        // The sprites come from the collected record at `owned`, not from the offer, although both
        // carry the same hair id.
        const PlayerHairSO& hair = manager._hairCollected[static_cast<std::size_t>(owned)];
        if (CharacterNew* player = character.Get()) {
            player->SetHairBackImage(hair._backHairImage);
            player->SetHairFrontImage(hair._frontHairImage);
        }
        engine::log::Info(fmt::format("Hair {} worn from the collection", id));
    }
    if (priced) RecordPaid(index, id);  // before the gems go: never paid twice
    auto& changed = SituationalCustomizationController::situationalCustomizationDone;
    // Raised before RaiseDone, so the portraits on stage are told of the new look before the story
    // moves on to the offer's block.
    if (changed.HasSubscribers()) changed.Raise(character.Get(), stage.Get());
    // Reaches the waiting command's OnDone, which hides the panel and starts the offer's block.
    RaiseDone(index, false);
    // Runs after RaiseDone, so it relies on the local `priced` and the copied offer. OnDone has by
    // then stored its block's name as the last one, and that is the name reported with a first
    // premium choice.
    Pay(priced, offer.PremiumValue);
    // The look and its price reach the progress file together.
    manager.SavePlayerData();
}

// The event is shared by the class and not tied to one command; OnDone therefore checks that its
// own command is executing.
void SituationalCharacterCustomizationUIHandler_Hairs::RaiseDone(int position, bool isGoAsIsSelect) {
    OnHairCustomizatoinDone.Raise(character.Get(), position, isGoAsIsSelect);
}

// A position in the collected hairs, which is what `_hairSelectedIndex` holds; it must not be used
// as an offer position or a hair id.
int SituationalCharacterCustomizationUIHandler_Hairs::SelectedPosition() const {
    return Manager()._playerCustomizationData->_hairSelectedIndex;
}

void SituationalCharacterCustomizationUIHandler_Outfits::ChangeCostume(int itemIndex) {
    if (itemIndex < 0 || itemIndex >= Count()) return;
    const PlayerSituationalOutFitData& offer = _playerOutFitData[static_cast<std::size_t>(itemIndex)];
    // The mirror of the hair preview: hair, face and body keep the saved look and only the outfit
    // layer comes from the offer.
    const LookSprites look = CurrentLook(Manager());
    Put(_playerOutfit, offer._playerOutFitData._outfitImage);
    Put(_playerBackHairs, look.backHair);
    Put(_playerFrontHairs, look.frontHair);
    Put(_playerFace, look.face);
    Put(_playerBody, look.body);
    Write(titleText, offer._playerOutFitData._bodyoutfitTitle);
    Write(descriptionText, offer._playerOutFitData._bodyoutfitDescription);
    const int outfitId = offer._playerOutFitData._outfitIndex;
    ShowPrice(Priced(offer.IsPremium, OwnedOutfit(outfitId) >= 0, itemIndex, outfitId), offer.PremiumValue);
}

void SituationalCharacterCustomizationUIHandler_Outfits::ChooseSituationalCharacterOutFit() {
    if (index < 0 || index >= Count()) return;
    // Copied for the same reason as a hair offer: the list may be refilled during RaiseDone,
    // before Pay reads the price.
    const PlayerSituationalOutFitData offer = _playerOutFitData[static_cast<std::size_t>(index)];
    id = offer._playerOutFitData._outfitIndex;
    PlayerDataManager& manager = Manager();
    const int owned = OwnedOutfit(id);
    // Must come before CollectOutfit and RecordPaid, since both feed the answer: an outfit just
    // collected counts as owned and would cost nothing.
    const bool priced = Priced(offer.IsPremium, owned >= 0, index, id);
    if (!CanPay(priced, offer.PremiumValue)) return;

    if (owned < 0) {
        CollectOutfit(manager, offer._playerOutFitData);
        if (CharacterNew* player = character.Get()) player->SetClothImage(offer._playerOutFitData._outfitImage);
    } else {
        // Chosen from the collection: it becomes the outfit worn, as a new one would.
        manager._playerCustomizationData->_outfitSelectedIndex = owned;
        // `owned` came from searching this same list, so it is a valid position as long as nothing
        // changes the list in between.
        const PlayerOutfitSO& outfit = manager._outFitCollected[static_cast<std::size_t>(owned)];
        if (CharacterNew* player = character.Get()) player->SetClothImage(outfit._outfitImage);
        engine::log::Info(fmt::format("Outfit {} worn from the collection", id));
    }
    if (priced) RecordPaid(index, id);  // before the gems go: never paid twice
    auto& changed = SituationalCustomizationController::situationalCustomizationDone;
    if (changed.HasSubscribers()) changed.Raise(character.Get(), stage.Get());
    RaiseDone(index, false);
    Pay(priced, offer.PremiumValue);
    // Saved last, after Pay, so that the outfit and its price are written together.
    manager.SavePlayerData();
}

void SituationalCharacterCustomizationUIHandler_Outfits::RaiseDone(int position, bool isGoAsIsSelect) {
    OnOutLetCustomizatoinDone.Raise(character.Get(), position, isGoAsIsSelect);
}

int SituationalCharacterCustomizationUIHandler_Outfits::SelectedPosition() const {
    return Manager()._playerCustomizationData->_outfitSelectedIndex;
}

// ---- commands ----

void SituationalCustomizationCommand::OnEnter() {
    SituationalCustomizationUIHandler* panel = Panel();
    if (!panel) {
        // Without a panel no done event could ever arrive, so the command reports the problem and
        // lets the story go on instead of waiting.
        Diagnostic("no situational panel", "set the command's panel to the scene's situational panel");
        Continue();
        return;
    }
    // Connected before the panel can be used, so that no choice is missed. The command then stays
    // executing, without a Continue, until OnDone.
    done_ = SubscribeDone();
    engine::log::Info(fmt::format("Situational customisation shown: {}", Describe()));
    anim = panel->rootAnim;
    // The command id and block name make up the paid-choice ids. They must be set before OnShow,
    // whose preview already asks Priced whether to show a price.
    panel->choiceCommandId = ItemId();
    panel->choiceBlockName = ParentBlock() ? ParentBlock()->Name() : std::string();
    panel->gameObject().SetActive(true);
    // Fills the list and resets `index`, both of which OnShow reads; called after it, the panel
    // would open on the previous offers.
    GiveOffers(*panel);
    panel->OnShow();
    // May follow OnShow because the preview reads the saved look, not the character; both are
    // needed only once a choice is made.
    panel->SetPlayer(character.Get<CharacterNew>());
    panel->SetStage(stage.Get<flowchart::Stage>());
    if (GameManager* manager = GameManager::GameManager_()) manager->isAnyUIEnableOverGame = true;
    if (auto* a = anim.Get()) a->SetTrigger("Down");
    ShowGemHUD(true);
}

void SituationalCustomizationCommand::OnDone(CharacterNew* /*chosenCharacter*/, int position, bool isGoAsIsSelect) {
    // Other commands of the same kind share the event, and one that is not running must not react
    // to a choice made for another.
    if (!IsExecuting()) return;
    // Dropped before the target block starts, since that block may show the same kind of panel and
    // raise the same event again.
    done_.Disconnect();
    GameManager::SetIsCustomized(true);
    if (SituationalCustomizationUIHandler* panel = Panel()) panel->gameObject().SetActive(false);
    GameManager* manager = GameManager::GameManager_();
    if (manager) manager->isAnyUIEnableOverGame = false;
    ShowGemHUD(false);

    // `position` counts offers only when the flag is false. A null target, from an unset block or
    // a position out of range, starts no block and the command simply continues.
    flowchart::Block* target = isGoAsIsSelect ? Lookup(targetBlockGoAsIn) : OfferBlock(position);
    const std::string blockName = ParentBlock() ? ParentBlock()->Name() : std::string();
    if (flowchart::Flowchart* chart = GetFlowchart(); chart && target) chart->ExecuteBlock(*target);
    // Set after the target block has been started, so the name left behind is this command's block
    // even if the target stored its own while starting.
    if (manager) manager->SetLastBlockName(blockName);
    auto& analytics = UIAnalyticsManager::uiAnalyticsManager();
    const std::string chapter = CurrentChapterSceneName();
    analytics.setChoice_MadeEvent(chapter, blockName, OfferTypeName());
    analytics.setChapter_ProgressionEvent(chapter, blockName);
    Continue();
}

void SituationalCustomizationCommand::OnBackButtonPressed() {
    SituationalCustomizationUIHandler* panel = Panel();
    // Back counts as going as is, so nothing is bought and the 0 is only a filler. It calls OnDone
    // directly, without raising the panel's event, and does nothing while the panel is hidden.
    if (panel && panel->gameObject().ActiveInHierarchy()) OnDone(panel->character.Get(), 0, true);
}

std::string SituationalCustomizationCommand::GetSummary() const {
    return Panel() ? "The panel is set" : "Error: no situational panel";
}

namespace {
// Offers may name only the item's id: the rest of the record comes from the catalogue.
template <class Item, class IdOf>
void FillFromCatalogue(Item& item, const std::vector<Item>& catalogue, IdOf idOf) {
    // The first entry with the same id replaces the whole item, including fields the offer had
    // filled in. Without a match the item stays as given. Price, premium flag and target block
    // belong to the offer around it and are kept.
    for (const Item& entry : catalogue) {
        if (idOf(entry) == idOf(item)) {
            item = entry;
            return;
        }
    }
}
}  // namespace

SituationalCustomizationUIHandler* ShowSituationalCustomisation_Hairs::Panel() const {
    return SitiationalCustomizationHairPanel.Get<SituationalCharacterCustomizationUIHandler_Hairs>();
}

// A showing replaces the panel's offers and starts at the first: offers of an earlier scene point
// may lead to blocks that no longer fit the story.
void ShowSituationalCustomisation_Hairs::GiveOffers(SituationalCustomizationUIHandler& panel) {
    // The cast is unchecked; it holds because OnEnter passes what this class's own Panel()
    // returned.
    auto& hairs = static_cast<SituationalCharacterCustomizationUIHandler_Hairs&>(panel);
    // The panel gets its own copy, so completing the records from the catalogue leaves the
    // command's data as it was written.
    hairs._playerHairData = _playerHairData;
    for (PlayerSituationalHairData& offer : hairs._playerHairData)
        FillFromCatalogue(offer._playerHairData, Manager()._playerCustomizationData->_playerHairSO,
                          [](const PlayerHairSO& h) { return h._hairIndex; });
    // An index left from a longer list could lie past the end: 4 from a list of five is out of
    // range for a list of two.
    hairs.index = 0;
}

engine::Connection ShowSituationalCustomisation_Hairs::SubscribeDone() {
    return SituationalCharacterCustomizationUIHandler_Hairs::OnHairCustomizatoinDone.Subscribe(
        [this](CharacterNew* c, int position, bool goAsIs) { OnDone(c, position, goAsIs); });
}

flowchart::Block* ShowSituationalCustomisation_Hairs::OfferBlock(int position) const {
    // Positions match the panel's because GiveOffers copies the list in order. With three offers,
    // 0 to 2 are valid and the rest give null.
    if (position < 0 || position >= static_cast<int>(_playerHairData.size())) return nullptr;
    return Lookup(_playerHairData[static_cast<std::size_t>(position)].targetBlock);
}

// Lists the possible ways out of this command: the offers' blocks first, then the go-as-is block.
// Unset targets are left out, and a block shared by two offers appears twice.
void ShowSituationalCustomisation_Hairs::GetConnectedBlocks(std::vector<flowchart::Block*>& out) const {
    for (const auto& offer : _playerHairData)
        if (flowchart::Block* b = Lookup(offer.targetBlock)) out.push_back(b);
    if (flowchart::Block* b = Lookup(targetBlockGoAsIn)) out.push_back(b);
}

void ShowSituationalCustomisation_Hairs::Validate(flowchart::CommandCheck& check) const {
    if (_playerHairData.empty()) check.Error("_playerHairData", "offer at least one hair style");
    // Only premium offers are checked; a price left on a free offer is no error, as Priced ignores
    // it.
    for (const auto& offer : _playerHairData)
        if (offer.IsPremium && offer.PremiumValue <= 0) check.Error("_playerHairData", "a premium offer needs a price above 0");
}

SituationalCustomizationUIHandler* ShowSituationalCustomisation_Outfits::Panel() const {
    return SitiationalCustomizationOutFitPanel.Get<SituationalCharacterCustomizationUIHandler_Outfits>();
}

void ShowSituationalCustomisation_Outfits::GiveOffers(SituationalCustomizationUIHandler& panel) {
    // Holds as long as Panel() returns the outfit handler; changing one means changing the other.
    auto& outfits = static_cast<SituationalCharacterCustomizationUIHandler_Outfits&>(panel);
    outfits._playerOutFitData = _playerOutFitData;
    for (PlayerSituationalOutFitData& offer : outfits._playerOutFitData)
        FillFromCatalogue(offer._playerOutFitData, Manager()._playerCustomizationData->_playerOutFitSo,
                          [](const PlayerOutfitSO& o) { return o._outfitIndex; });
    // Starts at the first offer, so that OnShow's first preview falls inside the new list.
    outfits.index = 0;
}

engine::Connection ShowSituationalCustomisation_Outfits::SubscribeDone() {
    return SituationalCharacterCustomizationUIHandler_Outfits::OnOutLetCustomizatoinDone.Subscribe(
        [this](CharacterNew* c, int position, bool goAsIs) { OnDone(c, position, goAsIs); });
}

flowchart::Block* ShowSituationalCustomisation_Outfits::OfferBlock(int position) const {
    // Also turns away the position -1, so the subscript below never sees a negative number
    // converted to a huge unsigned one.
    if (position < 0 || position >= static_cast<int>(_playerOutFitData.size())) return nullptr;
    return Lookup(_playerOutFitData[static_cast<std::size_t>(position)].targetBlock);
}

void ShowSituationalCustomisation_Outfits::GetConnectedBlocks(std::vector<flowchart::Block*>& out) const {
    // Offers without a resolvable block add nothing here, and choosing one makes OnDone start no
    // block.
    for (const auto& offer : _playerOutFitData)
        if (flowchart::Block* b = Lookup(offer.targetBlock)) out.push_back(b);
    if (flowchart::Block* b = Lookup(targetBlockGoAsIn)) out.push_back(b);
}

void ShowSituationalCustomisation_Outfits::Validate(flowchart::CommandCheck& check) const {
    // An empty list would open a panel with no preview and no outfit to choose, leaving only the
    // go-as-is way out.
    if (_playerOutFitData.empty()) check.Error("_playerOutFitData", "offer at least one outfit");
    for (const auto& offer : _playerOutFitData)
        if (offer.IsPremium && offer.PremiumValue <= 0) check.Error("_playerOutFitData", "a premium offer needs a price above 0");
}

// ---- controller ----

void SituationalCustomizationController::ShowHairsCustomisationPanel(const std::vector<PlayerSituationalHairData>& hairData) {
    auto* panel = hairsCustomisationPanel.Get();
    if (!panel) return;
    panel->gameObject().SetActive(true);
    // Appends to what the panel holds, unlike a command's GiveOffers, which replaces it: two
    // offers followed by three make five, with the new ones at positions 2 to 4.
    panel->_playerHairData.insert(panel->_playerHairData.end(), hairData.begin(), hairData.end());
}

void SituationalCustomizationController::HideHairsCustomisationPanel() {
    // Only hides the object; the offers stay in the panel's list, and a later call to the show
    // method adds to them.
    if (auto* panel = hairsCustomisationPanel.Get()) panel->gameObject().SetActive(false);
}

void SituationalCustomizationController::ShowOutfitsCustomisationPanel(const std::vector<PlayerSituationalOutFitData>& obj) {
    // Without a panel the offers are dropped, not kept for later. Otherwise the object is
    // activated and its list extended, while `index` and the preview are left alone.
    auto* panel = outfitsCustomisationPanel.Get();
    if (!panel) return;
    panel->gameObject().SetActive(true);
    panel->_playerOutFitData.insert(panel->_playerOutFitData.end(), obj.begin(), obj.end());
}

void SituationalCustomizationController::HideOutfitsCustomisationPanel() {
    if (auto* panel = outfitsCustomisationPanel.Get()) panel->gameObject().SetActive(false);
}

}  // namespace game
