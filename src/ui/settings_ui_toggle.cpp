// The settings switch.
#include "ui/settings_ui_toggle.h"

#include <fmt/format.h>

#include "engine/log.h"

namespace game {

void UIToggle::SetToggleState(bool isActive) {
    currentState = isActive;
    DoChange(isActive);
}

// Either picture may be missing; the other still switches. A direct call leaves currentState as it
// was, so SetToggleState is the one to use.
void UIToggle::DoChange(bool state) {
    if (auto* on = _targetImageOn.Get()) on->SetActive(state);
    if (auto* off = _targetImageOff.Get()) off->SetActive(!state);
    engine::log::Trace(fmt::format("UIToggle '{}': {}", gameObject().name(), state ? "on" : "off"));
}

}  // namespace game
