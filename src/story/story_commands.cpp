// The story presentation's entries in the command registry.
#include "story/story_commands.h"

#include "core/game_commands.h"
#include "customization/customization_commands.h"
#include "story/hide_all_dialogs.h"
#include "story/menu_new.h"
#include "story/portrait_commands.h"
#include "story/say_new.h"
#include "ui/chapter_end_feedback.h"
#include "ui/ui_commands.h"

namespace game {

void RegisterStoryCommands(flowchart::CommandRegistry& registry) {
    registry.RegisterCommand<SayNew>("Say");
    registry.RegisterCommand<MenuNew>("Menu");
    registry.RegisterCommand<HideAllDialogs>("HideAllDialogs");
    // The chapter's feedback popup, opened from the story at a chapter's end.
    registry.RegisterCommand<ChapterEndFeedback>("ChapterEndFeedback");
    RegisterPortraitCommands(registry);
    RegisterUiCommands(registry);
    // Customisation panels, character data, player name and picture-choice commands.
    RegisterCustomizationCommands(registry);
}

flowchart::CommandRegistry StoryCommandRegistry() {
    flowchart::CommandRegistry registry = GameCommandRegistry();
    RegisterStoryCommands(registry);
    return registry;
}

}  // namespace game
