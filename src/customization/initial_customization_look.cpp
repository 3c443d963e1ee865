// Reading the current look from the selection.
#include "customization/initial_customization_look.h"

#include "core/player_data_manager.h"
#include "engine/ui/image.h"

namespace game {

namespace {
// Turns the saved selection positions into the sprites needed to draw the player. CurrentLook
// takes hair and outfit from the manager's collected lists and the tone from the selection
// record's own list, and returns copies that do not follow later changes. Each lookup goes through
// At, so a position outside its list empties only the layers that depend on it.
template <class List>
const typename List::value_type* At(const List& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return &list[static_cast<std::size_t>(index)];
}
}  // namespace

LookSprites CurrentLook(const PlayerDataManager& manager) {
    LookSprites look;
    const PlayerCustomizationSO& selection = *manager._playerCustomizationData;
    if (const PlayerHairSO* hair = At(manager._hairCollected, selection._hairSelectedIndex)) {
        look.backHair = hair->_backHairImage;
        look.frontHair = hair->_frontHairImage;
    }
    if (const PlayerOutfitSO* outfit = At(manager._outFitCollected, selection._outfitSelectedIndex))
        look.outfit = outfit->_outfitImage;
    if (const PlayerSkinToneSO* tone = At(selection._playerSkinToneSo, selection._bodyToneSelectedIndex)) {
        look.face = tone->_faceToneImage;
        look.body = tone->_lowerBodyToneImage;
        // Keeps the tone's order, so a position in expressionFaces matches the same position in
        // portratiSprites.
        for (const PortratiSprite& face : tone->portratiSprites) look.expressionFaces.push_back(face.expressionImage);
    }
    return look;
}

void ShowSprite(engine::Image* image, const std::string& sprite) {
    if (image) image->sprite = sprite;
}

}  // namespace game
