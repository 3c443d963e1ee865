#include "engine/boot.h"

#include <fmt/format.h>

#include "engine/analytics_service.h"
#include "engine/files.h"
#include "engine/font.h"
#include "engine/log.h"
#include "engine/preferences.h"
#include "engine/ui/sprite_library.h"

namespace engine {

std::unique_ptr<Engine> BootEngine(const BootOptions& options) {
    auto dataFolder = options.dataFolder.empty() ? DefaultDataFolder(kAppFolderName) : options.dataFolder;
    CreateFolder(dataFolder);
    if (options.logToFile) log::SetFile(dataFolder / kLogFileName);
    // A kill in the middle of a save leaves its temporary beside the file; nothing else would
    // ever remove it.
    RemoveStaleTemporaries(dataFolder);

    auto engine = std::make_unique<Engine>(EngineConfig{dataFolder, true});
    if (options.wallClock) engine->SetWallClock(options.wallClock);

    engine->SetService(std::make_shared<Preferences>(dataFolder / kPreferencesFileName));
    engine->SetService<Device>(options.device ? options.device : std::make_shared<HeadlessDevice>());

    std::shared_ptr<AudioBackend> audio = options.audio;
    if (!audio) audio = std::make_shared<HeadlessAudio>(options.contentFolder / "audio");
    engine->SetService<AudioBackend>(audio);
    engine->AddPhaseHook(FramePhase::Late, [backend = audio.get()](double dt) { backend->Advance(dt); });

    // The events of a frame (a choice and the block it leads to, say) go out in one write when the
    // frame is over; a crash loses at most those of the frame it happens in.
    auto analytics = std::make_shared<AnalyticsService>(dataFolder / kAnalyticsEventsFileName);
    analytics->HoldEventsUntilFlush(true);
    engine->SetService(std::move(analytics));
    engine->AddPhaseHook(FramePhase::End, [owner = engine.get()](double) {
        if (auto* service = owner->Service<AnalyticsService>()) service->Flush();
    });

    if (options.fonts) {
        engine->SetService<FontMetrics>(options.fonts);
    } else {
#if STORY_HAS_FREETYPE
        auto folders = FreeTypeFonts::DefaultFolders();
        if (!options.contentFolder.empty()) folders.insert(folders.begin(), options.contentFolder / "fonts");
        auto fonts = std::make_shared<FreeTypeFonts>(folders);
        // The window front end draws with SDL_ttf, which does not kern: measure as it draws, so the
        // line count the dialogue box sizes itself by is the line count on screen.
        fonts->SetKerning(false);
        engine->SetService<FontMetrics>(fonts);
#else
        log::Error("No font measurement in this build: texts are laid out without widths");
#endif
    }
    if (!options.contentFolder.empty())
        engine->SetService(std::make_shared<SpriteLibrary>(std::vector{options.contentFolder / "sprites"}));
    return engine;
}

}  // namespace engine
