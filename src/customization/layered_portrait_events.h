// Owns the broadcast events that re-dress layered portraits on the stage: the two
// customisation-done events and the visual choice. Every enabled layered portrait subscribes;
// the panels that raise them may expose them under their own names as references to these.
#pragma once

#include <string>

#include "engine/event.h"

namespace flowchart {
class Stage;
}

namespace game {

class CharacterNew;

/// The picture layers of one visual choice (sprite names), as the visual menu hands them out.
struct VisualChoiceLayers {
    std::string _backHairImage;
    std::string _frontHairImage;
    std::string _faceImage;
    std::string _bodyImage;
    std::string _clothsImage;
};

struct LayeredPortraitEvents {
    /// Raised by the situational customisation panels after the character's look changed
    /// (`newCharacter`, the stage it stands on).
    static inline engine::StaticEvent<CharacterNew*, flowchart::Stage*> situationalCustomizationDone;
    /// Raised by the standard hair and outfit panels after a confirm in the overarching menu.
    static inline engine::StaticEvent<CharacterNew*, flowchart::Stage*> overarchingCustomizationDone;
    /// Raised by the visual choice menu when an option is taken (nothing raises it today).
    static inline engine::StaticEvent<const VisualChoiceLayers&> onVisualChoiceSelected;
};

}  // namespace game
