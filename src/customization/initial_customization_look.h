// The current look read from the appearance selection: the five layer sprites of the selected
// skin tone, collected hair and collected outfit, and the tone's expression faces. Positions
// outside their lists give empty sprites, so a damaged selection never reads past a list.
#pragma once

#include <string>
#include <vector>

namespace engine {
class Image;
}

namespace game {

class PlayerDataManager;

struct LookSprites {
    std::string backHair, frontHair, face, body, outfit;
    std::vector<std::string> expressionFaces;  // the selected tone's faces, in order
};

/// The look of the current selection of `manager` (hair and outfit from the collected lists).
LookSprites CurrentLook(const PlayerDataManager& manager);

/// Puts `sprite` on `image` when there is an image.
void ShowSprite(engine::Image* image, const std::string& sprite);

}  // namespace game
