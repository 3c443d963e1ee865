// A two-picture switch of the settings popup: shows its "on" picture or its "off" picture. It
// keeps no setting itself; the popup tells it what to show.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"

namespace game {

class UIToggle final : public engine::Component {
public:
    engine::Weak<engine::GameObject> _targetImageOn;
    engine::Weak<engine::GameObject> _targetImageOff;
    bool currentState = false;

    /// Remembers the state and shows its picture.
    void SetToggleState(bool isActive);
    /// Shows the "on" picture and hides the "off" one for true, the opposite for false.
    void DoChange(bool state);
    std::string TypeName() const override { return "UIToggle"; }
};

}  // namespace game
