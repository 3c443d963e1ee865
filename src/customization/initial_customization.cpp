// Browsing, previewing and confirming in the customisation panels.
#include "customization/initial_customization.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/player_data_manager.h"
#include "customization/appearance_dressing.h"
#include "customization/character_new.h"
#include "customization/overarching_customization.h"
#include "customization/situational_customization_controller.h"
#include "engine/animator.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "flowchart/stage.h"

namespace game {

namespace {

// Lets the player page through skin tones, hair and outfits, and writes the choice into the live
// selection held by the player data manager. Show loads the saved look into five preview layers
// and sets the browse position. An arrow press closes the input gate, moves the position and
// triggers the preview animation; OnCharacterExitComplete then draws the new item and opens the
// gate again. Browsing touches only the preview: the Choose methods store the index, dress the
// character if there is one, raise static events and hide the panel.
PlayerDataManager& Manager() { return PlayerDataManager::_playerDataManager(); }
// Returns the live record, so a write through it changes the selection at once. The record has to
// be set before a panel is shown or counted.
PlayerCustomizationSO& Looks() { return *Manager()._playerCustomizationData; }

void Put(const engine::Weak<engine::Image>& image, const std::string& sprite) {
    if (auto* i = image.Get()) i->sprite = sprite;
}
void Write(const engine::Weak<engine::Text>& text, const std::string& value) {
    if (auto* t = text.Get()) t->text = value;
}
void Fire(const engine::Weak<engine::Animator>& animator, const std::string& trigger) {
    if (auto* a = animator.Get()) a->SetTrigger(trigger);
}

// The size is cast to int so that a negative position compares as negative. In a list of 3,
// positions 0 to 2 give an entry, while 3 and -1 give null. The pointer leads into the list itself
// and lasts only as long as the list is unchanged.
template <class List>
const typename List::value_type* At(const List& list, int position) {
    if (position < 0 || position >= static_cast<int>(list.size())) return nullptr;
    return &list[static_cast<std::size_t>(position)];
}

// Tells listeners about the new look first and closes the overarching step second, the latter only
// for a panel opened from that flow. The character may be null, because callers pass on whatever
// their weak reference still holds.
void RaiseOverarchingDone(CharacterNew* character, flowchart::Stage* stage, bool isOverarching) {
    auto& done = OverarchingCustomizationController::overarchingCustomizationDone;
    if (done.HasSubscribers()) done.Raise(character, stage);
    auto& submitted = OverarchingCustomizationController::overarchingCustomizationSubmited;
    if (isOverarching && submitted.HasSubscribers()) submitted.Raise();
}

}  // namespace

// ---- base ----

void CharacterInitialCustomization::Show() {
    if (auto* r = root.Get()) r->SetActive(true);
    const PlayerCustomizationSO& looks = Looks();
    // The records stay in the fields after the preview is drawn; the skin-tone panel's Show takes
    // its title from playerToneData right afterwards.
    playerToneData = Manager().GetPlayerToneData(looks._bodyToneSelectedIndex);
    playerHairData = Manager().GetPlayerHairData(looks._hairSelectedIndex);
    playerOutFitData = Manager().GetPlayerOutFitData(looks._outfitSelectedIndex);
    Put(_playerFrontHairs, playerHairData._frontHairImage);
    Put(_playerBackHairs, playerHairData._backHairImage);
    Put(_playerFace, playerToneData._faceTexture);
    Put(_playerBody, playerToneData._lowerPartTexture);
    Put(_playerOutfit, playerOutFitData._outfitImage);
}

void CharacterInitialCustomization::Hide() {
    if (auto* r = root.Get()) r->SetActive(false);
}

bool CharacterInitialCustomization::IsShown() const {
    const engine::GameObject* r = root.Get();
    return r && r->ActiveInHierarchy();
}

// ---- browsing ----

void CustomizationBrowsePanel::BrowseFrom(int selected) {
    // An empty list also ends at 0, a position that At rejects, so later lookups find nothing
    // rather than reading past the list.
    const int count = Count();
    index = selected >= 0 && selected < count ? selected : 0;
}

void CustomizationBrowsePanel::SetPlayer(CharacterNew* value) { character = value; }
void CustomizationBrowsePanel::SetStage(flowchart::Stage* value) { stage = value; }

void CustomizationBrowsePanel::Browse(int step) {
    // Presses that arrive while the old look is still leaving are dropped, not queued.
    if (!_isReadyForInput) return;
    const int count = Count();
    // Has to come before the gate closes and before the remainder: a count of 0 would divide by
    // zero, and leaving after closing the gate would keep it shut.
    if (count <= 0) return;
    _isReadyForInput = false;
    // The remainder keeps the sign of its left side, hence the added count. With 3 items, stepping
    // back from 0 gives -1, then 2; stepping on from 2 gives 0, then 3, then 0 again.
    index = ((index + step) % count + count) % count;
    // Without a preview animation nothing would report back: show the new position at once.
    if (!_portraitAnimator.Get()) {
        OnCharacterExitComplete();
        return;
    }
    // The index has already moved here, but the old item stays on screen until the animation
    // reports back.
    Fire(_portraitAnimator, step < 0 ? "previous" : "next");
}

// The one place here that opens the gate, so the preview animation has to call it after every
// trigger or further arrow presses are ignored. The gate opens last, once the new item is in
// place.
void CustomizationBrowsePanel::OnCharacterExitComplete() {
    ChangeCostume(index);
    _isReadyForInput = true;
}

// The flag alone decides the direction and flips even when an animator or the button is missing.
// Trigger names differ in case between the two animators: "In" and "Out" for the root, "in" and
// "out" for the description.
void CustomizationBrowsePanel::ToggleDescription() {
    if (_descriptionShow) {
        if (auto* b = _showDescriptionButton.Get()) b->SetActive(false);
        Fire(rootAnim, "In");
        Fire(_descriptionAnimator, "in");
        _descriptionShow = false;
    } else {
        Fire(rootAnim, "Out");
        if (auto* b = _showDescriptionButton.Get()) b->SetActive(true);
        Fire(_descriptionAnimator, "out");
        _descriptionShow = true;
    }
}

// ---- skin tone ----

int CharacterCustomizationBodyToneUIHandler::Count() const {
    return static_cast<int>(Looks()._playerSkinToneSo.size());
}

void CharacterCustomizationBodyToneUIHandler::Show() {
    // The base has to run first, since it fills the tone record that the title below is read from.
    CharacterInitialCustomization::Show();
    BrowseFrom(Looks()._bodyToneSelectedIndex);
    Write(_bodyToneTitle, playerToneData._descriptionText);
}

void CharacterCustomizationBodyToneUIHandler::ChangeCostume(int itemIndex) {
    playerToneData = Manager().GetPlayerToneData(itemIndex);
    Put(_playerFace, playerToneData._faceTexture);
    Put(_playerBody, playerToneData._lowerPartTexture);
    Write(_bodyToneTitle, playerToneData._descriptionText);
}

void CharacterCustomizationBodyToneUIHandler::ChooseBodyTone() {
    PlayerCustomizationSO& looks = Looks();
    looks._bodyToneSelectedIndex = index;
    if (CharacterNew* player = character.Get()) {
        if (const PlayerSkinToneSO* tone = At(looks._playerSkinToneSo, index)) {
            player->SetBodyImage(tone->_lowerBodyToneImage);
            player->SetFaceImage(tone->_faceToneImage);
        }
        // Comes after the index is stored, because the selection is taken from the manager, which
        // holds that index.
        DressPortraits(*player, AppearanceSelection::Of(Manager()));
    } else {
        engine::log::Warning(gameObject().Path() + ": a skin tone was chosen with no character to dress; "
                             "the panel command gives the panel its character");
    }
    auto& done = SituationalCustomizationController::situationalCustomizationDone;
    // Raised with or without a character, so listeners have to accept null.
    if (done.HasSubscribers()) done.Raise(character.Get(), stage.Get());
    Hide();
}

// ---- hair ----

// The collected total, never past the collected list (an id without a catalogue entry adds none).
int CharacterCustomizationHairsUIHandler::Count() const {
    // With a total of 5 but 4 entries in the list, the arrows wrap after position 3.
    return std::min(Looks()._totalHairCollected, static_cast<int>(Manager()._hairCollected.size()));
}

void CharacterCustomizationHairsUIHandler::Show() {
    CharacterInitialCustomization::Show();
    BrowseFrom(Looks()._hairSelectedIndex);
    // Reads the saved position, not the browse position; when it lies outside the collection, both
    // texts keep their previous content.
    if (const PlayerHairSO* hair = At(Manager()._hairCollected, Looks()._hairSelectedIndex)) {
        Write(_hairTitleText, hair->_hairTitle);
        Write(_hairDescriptionText, hair->_hairDescription);
    }
}

void CharacterCustomizationHairsUIHandler::ChangeCostume(int itemIndex) {
    playerHairData = Manager().GetPlayerHairData(itemIndex);
    Put(_playerFrontHairs, playerHairData._frontHairImage);
    Put(_playerBackHairs, playerHairData._backHairImage);
    Write(_hairDescriptionText, playerHairData._hairDescription);
    Write(_hairTitleText, playerHairData._hairTitle);
}

void CharacterCustomizationHairsUIHandler::ChoosePlayerHair() {
    PlayerCustomizationSO& looks = Looks();
    looks._hairSelectedIndex = index;
    engine::log::Info(fmt::format("Hair selected: {}", index));
    looks._isFirstTimeHairCustomized = true;
    if (CharacterNew* player = character.Get()) {
        // The position refers to the collected list, the same one Count is limited by, not to a
        // full catalogue.
        if (const PlayerHairSO* hair = At(Manager()._hairCollected, index)) {
            player->SetHairFrontImage(hair->_frontHairImage);
            player->SetHairBackImage(hair->_backHairImage);
        }
    }
    RaiseOverarchingDone(character.Get(), stage.Get(), isOverrarchingCustomization);
    Hide();
}

// Nothing has to be undone, because browsing never wrote the selection and the next Show reloads
// the saved look. Only the submitted event is raised, as there is no new look to announce.
void CharacterCustomizationHairsUIHandler::DontChangeHair() {
    auto& submitted = OverarchingCustomizationController::overarchingCustomizationSubmited;
    if (isOverrarchingCustomization && submitted.HasSubscribers()) submitted.Raise();
    Hide();
}

// ---- outfit ----

int CharacterCustomizationOutfitUIHandler::Count() const {
    return std::min(Looks()._totalOutfitCollected, static_cast<int>(Manager()._outFitCollected.size()));
}

void CharacterCustomizationOutfitUIHandler::Show() {
    CharacterInitialCustomization::Show();
    BrowseFrom(Looks()._outfitSelectedIndex);
    if (const PlayerOutfitSO* outfit = At(Manager()._outFitCollected, Looks()._outfitSelectedIndex)) {
        Write(_outfitTitleText, outfit->_bodyoutfitTitle);
        Write(_outfitDescriptionText, outfit->_bodyoutfitDescription);
    }
}

void CharacterCustomizationOutfitUIHandler::ChangeCostume(int itemIndex) {
    playerOutFitData = Manager().GetPlayerOutFitData(itemIndex);
    Put(_playerOutfit, playerOutFitData._outfitImage);
    Write(_outfitTitleText, playerOutFitData._bodyOutFitTitle);
    Write(_outfitDescriptionText, playerOutFitData._bodyOutFitDescription);
}

void CharacterCustomizationOutfitUIHandler::ChooseOutFit() {
    PlayerCustomizationSO& looks = Looks();
    looks._isFirstTimeOutFitCustomized = true;
    // Stored before the events below, so a listener that reads the selection sees the new outfit.
    looks._outfitSelectedIndex = index;
    if (CharacterNew* player = character.Get()) {
        if (const PlayerOutfitSO* outfit = At(Manager()._outFitCollected, index)) player->SetClothImage(outfit->_outfitImage);
    }
    RaiseOverarchingDone(character.Get(), stage.Get(), isOverrarchingCustomization);
    Hide();
}

void CharacterCustomizationOutfitUIHandler::DontChangeOutfit() {
    auto& submitted = OverarchingCustomizationController::overarchingCustomizationSubmited;
    if (isOverrarchingCustomization && submitted.HasSubscribers()) submitted.Raise();
    Hide();
}

// ---- reconfirm ----

void CharacterCustomizationReconfirmUI::OnConfirmButtonClick() {
    // Hidden before the answer goes out: a listener may run a block that shows this panel again,
    // and hiding it afterwards could undo that.
    Hide();
    onCharacterCustomization.Raise(true);
}

void CharacterCustomizationReconfirmUI::OnResetCustomizationButtonClick() {
    // The reset comes before the answer, so panels shown by the restarted story begin from the
    // reset selection.
    Looks().RestPlayerCustomizationSOData();
    Hide();
    onCharacterCustomization.Raise(false);
}

}  // namespace game
