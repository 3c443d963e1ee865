// The story presentation's entries in the command registry.
#include "story/story_commands.h"

#include "core/game_commands.h"
#include "story/hide_all_dialogs.h"
#include "story/menu_new.h"
#include "story/say_new.h"

namespace game {

void RegisterStoryCommands(flowchart::CommandRegistry& registry) {
    registry.RegisterCommand<SayNew>("Say");
    registry.RegisterCommand<MenuNew>("Menu");
    registry.RegisterCommand<HideAllDialogs>("HideAllDialogs");
}

flowchart::CommandRegistry StoryCommandRegistry() {
    flowchart::CommandRegistry registry = GameCommandRegistry();
    RegisterStoryCommands(registry);
    return registry;
}

}  // namespace game
