// Owns the broadcast events that re-dress layered portraits on the stage after a customisation.
// Every enabled layered portrait subscribes; the panels that raise them expose them under their
// own names as references to these. (The visual choice's event is the visual menu's own.)
#pragma once

#include "engine/event.h"

namespace flowchart {
class Stage;
}

namespace game {

class CharacterNew;

struct LayeredPortraitEvents {
    /// Raised by the situational customisation panels after the character's look changed
    /// (`newCharacter`, the stage it stands on).
    static inline engine::StaticEvent<CharacterNew*, flowchart::Stage*> situationalCustomizationDone;
    /// Raised by the standard hair and outfit panels after a confirm in the overarching menu.
    static inline engine::StaticEvent<CharacterNew*, flowchart::Stage*> overarchingCustomizationDone;
};

}  // namespace game
