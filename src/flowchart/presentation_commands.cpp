// Owns the type names of the presentation commands.
#include "flowchart/presentation_commands.h"

#include "flowchart/clear_menu.h"
#include "flowchart/command_registry.h"
#include "flowchart/fade_to_view.h"
#include "flowchart/menu.h"
#include "flowchart/move_to_view.h"
#include "flowchart/play_music.h"
#include "flowchart/play_sound.h"
#include "flowchart/portrait_command.h"
#include "flowchart/say.h"
#include "flowchart/set_music_volume.h"
#include "flowchart/stop_music.h"

namespace flowchart {

// The names are literals, separate from the C++ class names, so renaming a class leaves existing
// content readable, while changing a literal changes what content must write. Portrait returns the
// same text from its TypeName, so a change to that name has to be made in both places.
void RegisterPresentationTypes(CommandRegistry& registry) {
    registry.RegisterCommand<Say>("Say");
    registry.RegisterCommand<Menu>("Menu");
    registry.RegisterCommand<ClearMenu>("ClearMenu");
    registry.RegisterCommand<Portrait>("Portrait");
    registry.RegisterCommand<PlaySound>("PlaySound");
    registry.RegisterCommand<PlayMusic>("PlayMusic");
    registry.RegisterCommand<StopMusic>("StopMusic");
    registry.RegisterCommand<SetMusicVolume>("SetMusicVolume");
    registry.RegisterCommand<FadeToView>("FadeToView");
    registry.RegisterCommand<MoveToView>("MoveToView");
}

}  // namespace flowchart
