// The HUD's, scene state's and effects' entries in the command registry.
#include "ui/ui_commands.h"

#include "story/effect_commands.h"
#include "ui/in_game_hud_command.h"
#include "ui/pop_up_command.h"
#include "ui/scene_state_camera.h"
#include "ui/scene_state_music.h"

namespace game {

// The key is passed apart from the class, so a class can be renamed without touching the name the
// registry knows it by. FadeToViewNew shows this: it goes in as "FadeToView", while the other
// entries repeat their class name. A changed string changes the command's registered name even
// when the class stays the same.
void RegisterUiCommands(flowchart::CommandRegistry& registry) {
    registry.RegisterCommand<InGameHUD>("InGameHUD");
    registry.RegisterCommand<PopUp>("PopUp");
    registry.RegisterCommand<PlayAndSaveMusic>("PlayAndSaveMusic");
    registry.RegisterCommand<LoadAndPlayMusic>("LoadAndPlayMusic");
    registry.RegisterCommand<SaveOrLoadCameraPosition>("SaveOrLoadCameraPosition");
    registry.RegisterCommand<LoadAndSetCameraPosition>("LoadAndSetCameraPosition");
    registry.RegisterCommand<MoveToViewAndSave>("MoveToViewAndSave");
    registry.RegisterCommand<FadeToViewAndSave>("FadeToViewAndSave");
    // Backgrounds hold still while the screen fades.
    registry.RegisterCommand<FadeToViewNew>("FadeToView");
    registry.RegisterCommand<Toast>("Toast");
    registry.RegisterCommand<Vibrate>("Vibrate");
    registry.RegisterCommand<PlayVFX>("PlayVFX");
}

}  // namespace game
