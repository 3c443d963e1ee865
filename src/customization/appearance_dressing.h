// Owns the one procedure by which every flow dresses a layered character from the player's
// current appearance selection, step by step, and the rule for collecting a new hair or outfit.
// It reads the selection and the catalogues; only the collect functions write them.
#pragma once

#include <vector>

#include "core/live_records.h"
#include "core/player_data.h"
#include "customization/appearance_records.h"

namespace game {

class CharacterNew;
class PlayerDataManager;

/// What the dressing reads: the live selection with its catalogues, and the collected lists the
/// hair and outfit positions point into. Borrowed, never owned.
struct AppearanceSelection {
    const PlayerCustomizationSO& looks;
    const std::vector<PlayerHairSO>& hairCollected;
    const std::vector<PlayerOutfitSO>& outFitCollected;

    /// The registered player data manager's live state.
    static AppearanceSelection Of(const PlayerDataManager& manager);
};

// The four dressing steps. Each takes its sprites from the selected position; a position with no
// entry (a damaged progress file, a catalogue that shrank) logs one warning naming the position,
// leaves the character's layers as they are, and returns false.

/// Step 1: back and front hair from `hairCollected`[`_hairSelectedIndex`].
bool DressHair(CharacterNew& character, const AppearanceSelection& selection);
/// Step 2: outfit from `outFitCollected`[`_outfitSelectedIndex`].
bool DressOutfit(CharacterNew& character, const AppearanceSelection& selection);
/// Step 3: face and body from the skin tone at `_bodyToneSelectedIndex`.
bool DressSkinTone(CharacterNew& character, const AppearanceSelection& selection);
/// Step 4: the portrait list becomes the selected tone's expression faces, in order.
bool DressPortraits(CharacterNew& character, const AppearanceSelection& selection);
/// All four steps, in order. True when every step found its entry.
bool DressFromSelection(CharacterNew& character, const AppearanceSelection& selection);

/// The selected skin tone's expression faces, in order; empty when the position has no tone.
std::vector<std::string> ExpressionFaces(const PlayerCustomizationSO& looks);

/// Collects a hair style: its id goes last in the collected ids, the total grows by one, the
/// selection moves to the new last position and the record joins `hairCollected`.
void CollectHair(PlayerCustomizationSO& looks, PlayerCustomizeDataIndex& ids, std::vector<PlayerHairSO>& hairCollected,
                 const PlayerHairSO& hair);
/// The same for an outfit.
void CollectOutfit(PlayerCustomizationSO& looks, PlayerCustomizeDataIndex& ids,
                   std::vector<PlayerOutfitSO>& outFitCollected, const PlayerOutfitSO& outfit);
/// The collect rules on the player data manager's live state.
void CollectHair(PlayerDataManager& manager, const PlayerHairSO& hair);
void CollectOutfit(PlayerDataManager& manager, const PlayerOutfitSO& outfit);

}  // namespace game
