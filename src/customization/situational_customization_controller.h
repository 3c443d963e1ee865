// The situational customisation's shared event, raised after a look changed on a story
// character, and the controller that opens and closes the situational panels.
#pragma once

#include <string>
#include <vector>

#include "customization/layered_portrait_events.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"

namespace flowchart {
class Stage;
}

namespace game {

class CharacterNew;
class SituationalCharacterCustomizationUIHandler_Hairs;
class SituationalCharacterCustomizationUIHandler_Outfits;
struct PlayerSituationalHairData;
struct PlayerSituationalOutFitData;

class SituationalCustomizationController final : public engine::Component {
public:
    // Raised by the skin-tone panel and the situational panels after they changed a character's
    // look; every enabled layered portrait re-dresses the portrait object named like it.
    static inline engine::StaticEvent<CharacterNew*, flowchart::Stage*>& situationalCustomizationDone =
        LayeredPortraitEvents::situationalCustomizationDone;

    engine::Weak<SituationalCharacterCustomizationUIHandler_Hairs> hairsCustomisationPanel;
    engine::Weak<SituationalCharacterCustomizationUIHandler_Outfits> outfitsCustomisationPanel;

    /// Shows a panel and appends the offers to its list; the story's commands do this themselves.
    void ShowHairsCustomisationPanel(const std::vector<PlayerSituationalHairData>& hairData);
    void HideHairsCustomisationPanel();
    void ShowOutfitsCustomisationPanel(const std::vector<PlayerSituationalOutFitData>& obj);
    void HideOutfitsCustomisationPanel();

    std::string TypeName() const override { return "SituationalCustomizationController"; }
};

}  // namespace game
