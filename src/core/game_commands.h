// Registers the game's own flowchart commands and puts the game's versions of runtime commands
// (call, save point, play sound, save-point-loaded handler) in place under the runtime's names.
#pragma once

#include "flowchart/command_registry.h"

namespace game {

/// Adds the game's types to `registry`. Call after the runtime's own types are registered (they
/// are replaced here by name) and before any chapter flowchart is read.
void RegisterGameCommands(flowchart::CommandRegistry& registry);

/// The runtime's types with the game's registered over them: what chapter content is read with.
flowchart::CommandRegistry GameCommandRegistry();

}  // namespace game
