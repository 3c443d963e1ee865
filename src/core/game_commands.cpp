// The game's entries in the command registry.
#include "core/game_commands.h"

#include "analytics/analytics_event_command.h"
#include "core/call_new.h"
#include "core/chapter_complete.h"
#include "core/load_book_variables.h"
#include "core/load_catalog_scene_on_chapter_end.h"
#include "core/play_sound_new.h"
#include "core/reset_save_on_chapter_start.h"
#include "core/restart_chapter.h"
#include "core/save_book_variables.h"
#include "core/save_point_loaded_new.h"
#include "core/save_point_new.h"

namespace game {

// Maps the type names that flowchart content uses to the game's classes. GameCommandRegistry
// builds a registry of the standard types first and then hands it by reference to
// RegisterGameCommands, whose four reused names have to come second to take over the standard
// entries.
void RegisterGameCommands(flowchart::CommandRegistry& registry) {
    // The game's versions of runtime types, under the runtime's names.
    registry.RegisterCommand<CallNew>("Call");
    registry.RegisterCommand<SavePointNew>("SavePoint");
    registry.RegisterCommand<PlaySoundNew>("PlaySound");
    registry.RegisterEventHandler<SavePointLoadedNew>("SavePointLoaded");

    // The strings are lookup keys, separate from the C++ class names: a class can be renamed
    // freely, while changing a string leaves content that uses the old one without its command.
    registry.RegisterCommand<SaveBookVariables>("SaveBookVariables");
    registry.RegisterCommand<LoadBookVariables>("LoadBookVariables");
    registry.RegisterCommand<ChapterComplete>("ChapterComplete");
    registry.RegisterCommand<LoadCatalogSceneOnChapterEnd>("LoadCatalogSceneOnChapterEnd");
    registry.RegisterCommand<ResetSaveOnChapterStart>("ResetSaveOnChapterStart");
    registry.RegisterCommand<RestartChapter>("RestartChapter");
    registry.RegisterCommand<AnalyticsEvent>("AnalyticsEvent");
}

flowchart::CommandRegistry GameCommandRegistry() {
    flowchart::CommandRegistry registry = flowchart::StandardRegistry();
    RegisterGameCommands(registry);
    return registry;
}

}  // namespace game
