// Registers the story presentation's commands: the game's say and menu commands in place of the
// runtime's, and the command that hides every dialogue box.
#pragma once

#include "flowchart/command_registry.h"

namespace game {

/// Adds the story presentation's types to `registry` (over the runtime's "Say" and "Menu").
void RegisterStoryCommands(flowchart::CommandRegistry& registry);

/// The game's registry with the story presentation's types: what chapter content is read with.
flowchart::CommandRegistry StoryCommandRegistry();

}  // namespace game
