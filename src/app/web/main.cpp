// story: the game in a phone's browser. The page (web/page) mounts the data folder from the
// browser's storage and loads the fonts before this runs; each browser frame steps the engine
// once and hands the page what to draw.
#include <emscripten.h>

#include <memory>

#include "app/web/browser_audio.h"
#include "app/web/browser_device.h"
#include "app/web/browser_fonts.h"
#include "app/web/browser_storage.h"
#include "app/web/canvas_painter.h"
#include "app/web/page_input.h"
#include "app/web/page_probe.h"
#include "content/game_boot.h"
#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/sprite_library.h"

EM_JS(void, story_started, (), { StoryPage.started(); });
EM_JS(void, story_quit, (), { StoryPage.quit(); });
EM_JS(void, story_frame_done, (int frame, double ms), { StoryPage.frameDone(frame, ms); });

namespace {

// Where the page mounts the browser's storage and where the build packs the content.
constexpr const char* kDataFolder = "/data";
constexpr const char* kContentFolder = "/content";
// The same content as plain files below the page, for the browser to draw and play.
constexpr const char* kContentUrl = "content";

struct WebGame {
    std::unique_ptr<app::web::BrowserStorage> storage;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<app::web::PageInput> input;
    std::unique_ptr<app::web::CanvasPainter> painter;
    engine::RealFrameClock clock;
    double seconds = 0;
};

WebGame* page = nullptr;

void Step() {
    const double dt = page->clock.Tick();
    page->seconds += dt;
    page->storage->Update(page->seconds);
    // What a frame costs here (steps, layout, the draw list handed over, the page's painting).
    const double start = emscripten_get_now();
    page->engine->Frame(dt);
    story_frame_done(static_cast<int>(page->engine->GetTime().frameCount), emscripten_get_now() - start);
    if (page->engine->QuitRequested()) {
        // A page cannot close its tab: the game closes as the app does (and saves, which the
        // storage flushes), and the page offers to start it again.
        page->engine->ApplicationQuit();
        emscripten_cancel_main_loop();
        story_quit();
    }
}

}  // namespace

int main() {
    // The browser's console is the log: a file in the data folder would be stored again with
    // every flush of the folder.
    engine::log::SetEchoLevel(engine::log::Level::Info);
    page = new WebGame();  // lives as long as the page
    page->storage = std::make_unique<app::web::BrowserStorage>(kDataFolder);
    engine::SetFilesChangedHook([](const std::filesystem::path& path) {
        if (page && page->storage) page->storage->Changed(path);
    });

    engine::BootOptions boot;
    boot.dataFolder = kDataFolder;
    boot.device = std::make_shared<app::web::BrowserDevice>();
    boot.audio = std::make_shared<app::web::BrowserAudio>(std::filesystem::path(kContentFolder) / "audio",
                                                          std::string(kContentUrl) + "/audio");
    boot.fonts = std::make_shared<app::web::BrowserFonts>();
    boot.logToFile = false;
    game::ContentPaths paths;
    paths.contentFolder = kContentFolder;
    page->engine = game::BootGame(boot, paths);

    engine::Engine& engine = *page->engine;
    page->input = std::make_unique<app::web::PageInput>(engine);
    page->painter = std::make_unique<app::web::CanvasPainter>(engine.Service<engine::SpriteLibrary>(), kContentFolder,
                                                              kContentUrl);
    app::web::SetProbedEngine(&engine);
    engine.AddPhaseHook(engine::FramePhase::Draw, [&engine](double) {
        page->painter->Paint(engine::BuildDrawList(engine), engine.Scenes().ActiveSceneName(),
                             static_cast<int>(engine.GetTime().frameCount));
    });
    story_started();
    // The browser's frames pace the game (requestAnimationFrame); a hidden page gets none, as a
    // phone app in the background gets none.
    emscripten_set_main_loop(Step, 0, false);
    return 0;
}
