// Dressing a layered character from the selection, and collecting new items.
#include "customization/appearance_dressing.h"

#include <cstddef>

#include <fmt/format.h>

#include "core/player_data_manager.h"
#include "customization/character_new.h"
#include "engine/log.h"

namespace game {
namespace {

// Turns the selected hair, outfit and skin tone positions into sprites on a layered character, and
// records newly collected items. Each Dress step gets its record through At and returns false on
// null before it touches a layer. The Collect functions move the id list, total, selected position
// and collected list together, because the dressing steps use that position as an index into the
// collected list.
template <class T>
const T* At(const std::vector<T>& list, int index, const char* what, const CharacterNew& character) {
    // A list of 3 accepts positions 0 to 2; -1 and 3 fall through to the warning. The returned
    // pointer refers into the list, so it holds only while the list is unchanged.
    if (index >= 0 && static_cast<std::size_t>(index) < list.size()) return &list[static_cast<std::size_t>(index)];
    engine::log::Warning(fmt::format("{} keeps its look: no {} at position {} (of {})", character.nameText, what,
                                     index, list.size()));
    return nullptr;
}

}  // namespace

// The manager's customization data must be set, since it is dereferenced here. The result refers
// to the manager's lists, so it must not outlive them.
AppearanceSelection AppearanceSelection::Of(const PlayerDataManager& manager) {
    return {*manager._playerCustomizationData, manager._hairCollected, manager._outFitCollected};
}

bool DressHair(CharacterNew& character, const AppearanceSelection& selection) {
    const PlayerHairSO* hair =
        At(selection.hairCollected, selection.looks._hairSelectedIndex, "collected hair", character);
    if (!hair) return false;
    character.SetHairBackImage(hair->_backHairImage);
    character.SetHairFrontImage(hair->_frontHairImage);
    return true;
}

bool DressOutfit(CharacterNew& character, const AppearanceSelection& selection) {
    const PlayerOutfitSO* outfit =
        At(selection.outFitCollected, selection.looks._outfitSelectedIndex, "collected outfit", character);
    if (!outfit) return false;
    character.SetClothImage(outfit->_outfitImage);
    return true;
}

// Unlike hair and outfit, the position counts in the catalogue held by the looks record, not in a
// collected list.
bool DressSkinTone(CharacterNew& character, const AppearanceSelection& selection) {
    const PlayerSkinToneSO* tone =
        At(selection.looks._playerSkinToneSo, selection.looks._bodyToneSelectedIndex, "skin tone", character);
    if (!tone) return false;
    character.SetFaceImage(tone->_faceToneImage);
    character.SetBodyImage(tone->_lowerBodyToneImage);
    return true;
}

bool DressPortraits(CharacterNew& character, const AppearanceSelection& selection) {
    const PlayerSkinToneSO* tone =
        At(selection.looks._playerSkinToneSo, selection.looks._bodyToneSelectedIndex, "skin tone", character);
    if (!tone) return false;
    // Emptied only after the lookup succeeded, so a position without a tone keeps the old
    // portraits.
    character.portraits.clear();
    for (const PortratiSprite& face : tone->portratiSprites) character.portraits.push_back(face.expressionImage);
    return true;
}

// Each result is stored before they are combined, because chaining the calls with && would skip
// the steps after a failure. With a bad hair position the other three steps still run and the
// result is false. A bad tone position logs two warnings, one from each step that looks it up.
bool DressFromSelection(CharacterNew& character, const AppearanceSelection& selection) {
    const bool hair = DressHair(character, selection);
    const bool outfit = DressOutfit(character, selection);
    const bool tone = DressSkinTone(character, selection);
    const bool faces = DressPortraits(character, selection);
    return hair && outfit && tone && faces;
}

std::vector<std::string> ExpressionFaces(const PlayerCustomizationSO& looks) {
    std::vector<std::string> faces;
    const int index = looks._bodyToneSelectedIndex;
    // Checked here rather than through At, which needs a character to name in its warning; this
    // lookup logs nothing.
    if (index < 0 || static_cast<std::size_t>(index) >= looks._playerSkinToneSo.size()) return faces;
    for (const PortratiSprite& face : looks._playerSkinToneSo[static_cast<std::size_t>(index)].portratiSprites)
        faces.push_back(face.expressionImage);
    return faces;
}

void CollectHair(PlayerCustomizationSO& looks, PlayerCustomizeDataIndex& ids, std::vector<PlayerHairSO>& hairCollected,
                 const PlayerHairSO& hair) {
    ids._hairCustomizationIndex.push_back(hair._hairIndex);
    looks._totalHairCollected += 1;
    // The position comes from the total, not from the list's size, so the two must be equal on
    // entry. With 2 collected, the total becomes 3 and the position 2, which is where push_back
    // puts the record.
    looks._hairSelectedIndex = looks._totalHairCollected - 1;
    hairCollected.push_back(hair);
}

// Outfits have their own ids, total and position, so the hair selection stays as it was.
void CollectOutfit(PlayerCustomizationSO& looks, PlayerCustomizeDataIndex& ids,
                   std::vector<PlayerOutfitSO>& outFitCollected, const PlayerOutfitSO& outfit) {
    ids._outFitCustomizationIndex.push_back(outfit._outfitIndex);
    looks._totalOutfitCollected += 1;
    looks._outfitSelectedIndex = looks._totalOutfitCollected - 1;
    outFitCollected.push_back(outfit);
}

void CollectHair(PlayerDataManager& manager, const PlayerHairSO& hair) {
    CollectHair(*manager._playerCustomizationData, manager.playerCustomizeDataIndex, manager._hairCollected, hair);
}

void CollectOutfit(PlayerDataManager& manager, const PlayerOutfitSO& outfit) {
    CollectOutfit(*manager._playerCustomizationData, manager.playerCustomizeDataIndex, manager._outFitCollected,
                  outfit);
}

}  // namespace game
