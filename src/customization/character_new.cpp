// The layered story character's own queries.
#include "customization/character_new.h"

namespace game {

bool CharacterNew::HasLayers() const {
    return !hairBackImage.empty() || !hairFrontImage.empty() || !faceImage.empty() || !bodyImage.empty() ||
           !clothImage.empty();
}

}  // namespace game
