// The customisation flows' entries in the command registry.
#include "customization/customization_commands.h"

#include "customization/character_data_commands.h"
#include "customization/initial_customization_commands.h"
#include "customization/overarching_customization.h"
#include "customization/situational_customization.h"
#include "story/player_name_commands.h"
#include "story/player_name_entry.h"
#include "story/visual_menu.h"

namespace game {

// Enters the customisation, saved-look, player-name and visual-menu commands into the registry it
// is given, each under a text key. The template argument names the class and the string is its
// key. The compiler checks the first but not the second, so a misspelt key still builds. A new
// command for these flows needs its header included above and a line here.
void RegisterCustomizationCommands(flowchart::CommandRegistry& registry) {
    registry.RegisterCommand<SetPlayerBodyTone>("SetPlayerBodyTone");
    registry.RegisterCommand<SetPlayerHair>("SetPlayerHair");
    registry.RegisterCommand<SetPlayerOutfit>("SetPlayerOutfit");
    registry.RegisterCommand<CharacterCustomizationReconfirm>("CharacterCustomizationReconfirm");
    // For this command and the five after it, the key equals the text the class returns from
    // TypeName. Keep the two the same when renaming either.
    registry.RegisterCommand<LoadCharacterDataOnChapterStart>("LoadCharacterDataOnChapterStart");
    registry.RegisterCommand<LoadAndSetCharacterData>("LoadAndSetCharacterData");
    registry.RegisterCommand<SetAndSaveCharacterDress>("SetAndSaveCharacterDress");
    registry.RegisterCommand<LoadAndSetCharacterExpression>("LoadAndSetCharacterExpression");
    registry.RegisterCommand<AddClothToInventory>("AddClothToInventory");
    registry.RegisterCommand<AddHairToInventory>("AddHairToInventory");
    // The underscore belongs to the key, and the hair and outfit versions are separate classes
    // with separate entries.
    registry.RegisterCommand<ShowSituationalCustomisation_Hairs>("ShowSituationalCustomisation_Hairs");
    registry.RegisterCommand<ShowSituationalCustomisation_Outfits>("ShowSituationalCustomisation_Outfits");
    registry.RegisterCommand<OverarchingCustomization>("OverarchingCustomization");
    registry.RegisterCommand<ShowOverarchingCustomisationButton>("ShowOverarchingCustomisationButton");
    registry.RegisterCommand<HideOverarchingCustomisationButton>("HideOverarchingCustomisationButton");
    registry.RegisterCommand<GetCharacterName>("GetCharacterName");
    registry.RegisterCommand<SetCharacterName>("SetCharacterName");
    registry.RegisterCommand<SetAndSaveCharacterName>("SetAndSaveCharacterName");
    registry.RegisterCommand<LoadAndSetCharacterName>("LoadAndSetCharacterName");
    // Registered along with the customisation flows, so leaving out this function's call would
    // drop the menu command too, unless it is registered elsewhere.
    registry.RegisterCommand<VisualMenu>("VisualMenu");
}

}  // namespace game
