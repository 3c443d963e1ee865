// Registers the story commands of the HUD, settings, scene state, toast and effects.
#pragma once

#include "flowchart/command_registry.h"

namespace game {

/// Adds "InGameHUD", "PopUp", the music and camera state commands, the game's "FadeToView"
/// (over the runtime's), "Toast", "Vibrate" and "PlayVFX" to `registry`.
void RegisterUiCommands(flowchart::CommandRegistry& registry);

}  // namespace game
