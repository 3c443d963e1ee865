// Owns the registration of the story presentation's command types (lines, menus, portraits,
// sound, music and camera) with a command registry, under the type names content uses.
#pragma once

namespace flowchart {

class CommandRegistry;

/// Registers Say, Menu, ClearMenu, Portrait, PlaySound, PlayMusic, StopMusic, SetMusicVolume,
/// FadeToView and MoveToView. A game registers its own versions afterwards to replace them.
void RegisterPresentationTypes(CommandRegistry& registry);

}  // namespace flowchart
