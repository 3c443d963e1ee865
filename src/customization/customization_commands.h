// Registers the customisation flows' story commands, the player-name commands and the
// picture-choice menu command.
#pragma once

#include "flowchart/command_registry.h"

namespace game {

void RegisterCustomizationCommands(flowchart::CommandRegistry& registry);

}  // namespace game
