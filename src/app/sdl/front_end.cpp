#include "app/sdl/front_end.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "app/sdl/canvas_view.h"
#include "app/sdl/input_bridge.h"
#include "app/sdl/offscreen_target.h"
#include "app/sdl/renderer.h"
#include "app/sdl/sdl_audio.h"
#include "app/sdl/sdl_context.h"
#include "content/game_boot.h"
#include "engine/boot.h"
#include "engine/clock.h"
#include "engine/device.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/font.h"
#include "engine/headless/headless_driver.h"
#include "engine/headless/play_script.h"
#include "engine/log.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/sprite_library.h"

namespace app::sdl {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

struct WindowDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct RendererDeleter {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};

int Fail(const std::string& message) {
    std::cerr << "story_game: " << message << "\n";
    return 1;
}

int ScaledSide(float canvasSide, float scale) {
    return std::max(1, static_cast<int>(std::lround(canvasSide * scale)));
}

std::unique_ptr<engine::Engine> BootGame(const FrontEndOptions& options, std::shared_ptr<engine::Device> device,
                                         std::shared_ptr<engine::AudioBackend> audio) {
    engine::BootOptions boot;
    boot.dataFolder = options.dataFolder;
    boot.contentFolder = options.content.contentFolder;
    boot.device = std::move(device);
    boot.audio = std::move(audio);
    auto engine = engine::BootEngine(boot);
    game::RegisterGameScenes(*engine, options.content);
    engine->Scenes().LoadScene(0);
    return engine;
}

std::unique_ptr<Renderer> MakeRenderer(SDL_Renderer* target, engine::Engine& engine) {
    // Rasterised art lives with the run's data, so a run on its own data folder never touches
    // the player's; it is rebuilt from the content whenever a file is missing or damaged.
    return std::make_unique<Renderer>(target, engine.Service<engine::SpriteLibrary>(),
                                      dynamic_cast<const engine::FreeTypeFonts*>(engine.Service<engine::FontMetrics>()),
                                      engine.DataFolder() / kSpriteCacheFolder);
}

int RunOffscreen(const FrontEndOptions& options) {
    SdlContext sdl(false);
    if (!sdl.Ok()) return Fail(sdl.Error());
    const int width = ScaledSide(engine::kCanvasWidth, options.windowScale);
    const int height = ScaledSide(engine::kCanvasHeight, options.windowScale);
    OffscreenTarget target(width, height);
    if (!target.Ok()) return Fail(target.Error());

    // Frames here are faster than real time, so clips keep time by the frames (headless sound),
    // and links are recorded, not opened: a smoke run changes nothing outside its data folder.
    auto engine = BootGame(options, std::make_shared<engine::HeadlessDevice>(), nullptr);
    auto renderer = MakeRenderer(target.Renderer(), *engine);
    const CanvasView view = CanvasView::Fit(width, height);
    const int hook = engine->AddPhaseHook(engine::FramePhase::Draw,
                                          [&](double) { renderer->Draw(engine::BuildDrawList(*engine), view); });
    for (int frame = 0; frame < options.frames && !engine->QuitRequested(); ++frame) engine->Frame(kFrameSeconds);
    engine->RemovePhaseHook(hook);
    engine->ApplicationQuit();

    std::string error;
    if (!target.SavePng(options.screenshot, &error)) return Fail(error);
    engine::log::Info(fmt::format("Wrote {} after {} frames", options.screenshot.string(), engine->GetTime().frameCount));
    renderer.reset();
    engine.reset();
    return 0;
}

// A snapshot's name becomes a file name beside the final screenshot: letters, digits, '-' and '_'.
bool IsPlainName(const std::string& name) {
    return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '-' || c == '_';
    });
}

// The steps of a play script on the headless driver's stepped clock, drawn only when a picture
// is asked for.
int RunOffscreenScript(const FrontEndOptions& options) {
    const std::optional<std::string> text = engine::ReadText(options.script);
    if (!text) return Fail("cannot read the script " + options.script.string());
    const engine::PlayScript script = engine::ParsePlayScript(*text);
    if (!script.errors.empty()) {
        for (const auto& e : script.errors) std::cerr << options.script.string() << ": " << e << "\n";
        return 2;
    }
    SdlContext sdl(false);
    if (!sdl.Ok()) return Fail(sdl.Error());
    const int width = ScaledSide(engine::kCanvasWidth, options.windowScale);
    const int height = ScaledSide(engine::kCanvasHeight, options.windowScale);
    OffscreenTarget target(width, height);
    if (!target.Ok()) return Fail(target.Error());
    const CanvasView view = CanvasView::Fit(width, height);

    // A script plays on a folder of its own: never on the player's data.
    if (options.dataFolder.empty()) return Fail("--script needs --data-dir");
    const std::filesystem::path& dataFolder = options.dataFolder;
    auto boot = [&options](const std::filesystem::path& folder, std::shared_ptr<engine::WallClock> clock) {
        engine::BootOptions boot;
        boot.dataFolder = folder;
        boot.contentFolder = options.content.contentFolder;
        boot.wallClock = std::move(clock);
        boot.device = std::make_shared<engine::HeadlessDevice>();
        auto engine = engine::BootEngine(boot);
        game::RegisterGameScenes(*engine, options.content);
        engine->Scenes().LoadScene(0);
        return engine;
    };
    engine::HeadlessDriver driver(boot, dataFolder, engine::SystemWallClock().Now());
    // The renderer holds the textures of one engine's sprite library and fonts, and a restart
    // destroys that engine (the next one may even sit at the same address). So each picture gets
    // a renderer of its own, gone before the script steps on: pictures are few.
    const auto draw = [&](const std::filesystem::path& file, std::string& problem) {
        const auto renderer = MakeRenderer(target.Renderer(), driver.GetEngine());
        renderer->Draw(engine::BuildDrawList(driver.GetEngine()), view);
        return target.SavePng(file, &problem);
    };
    driver.SetSnapshotHook([&](const std::string& name, std::string& problem) {
        if (!IsPlainName(name)) {
            problem = "a snapshot name is letters, digits, '-' and '_'";
            return false;
        }
        const auto file = options.screenshot.parent_path() / (name + ".png");
        if (!draw(file, problem)) return false;
        engine::log::Info(fmt::format("Wrote {}", file.string()));
        return true;
    });
    const auto result = driver.Run(script, std::cout);
    if (!result.ok) {
        driver.EndRun();  // the run is over: the game closes as the app does, and saves
        std::cerr << options.script.string() << ": " << result.message << "\n";
        return 1;
    }
    std::string problem;
    const bool drawn = draw(options.screenshot, problem);
    // The screen is drawn as the script left it; then the game closes as the app does, and saves.
    driver.EndRun();
    if (!drawn) return Fail(problem);
    engine::log::Info(fmt::format("Wrote {} after the script", options.screenshot.string()));
    return 0;
}

int RunWindow(const FrontEndOptions& options) {
    SdlContext sdl(true);
    if (!sdl.Ok()) return Fail(sdl.Error());
    std::unique_ptr<SDL_Window, WindowDeleter> window(SDL_CreateWindow(
        kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ScaledSide(engine::kCanvasWidth, options.windowScale),
        ScaledSide(engine::kCanvasHeight, options.windowScale), SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window) return Fail(fmt::format("No window: {}", SDL_GetError()));
    SDL_SetWindowMinimumSize(window.get(), 108, 192);
    std::unique_ptr<SDL_Renderer, RendererDeleter> target(
        SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    if (!target) target.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!target) return Fail(fmt::format("No renderer for the window: {}", SDL_GetError()));
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(target.get(), &info);
    engine::log::Info(fmt::format("Window renderer: {}{}", info.name ? info.name : "?",
                                  (info.flags & SDL_RENDERER_PRESENTVSYNC) ? " with vsync" : ""));

    auto device = std::make_shared<engine::SystemDevice>();
    auto engine = BootGame(options, device, OpenAudio(options.content.contentFolder / "audio"));
    auto renderer = MakeRenderer(target.get(), *engine);
    InputBridge input(*engine);
    const int hook = engine->AddPhaseHook(engine::FramePhase::Draw, [&](double) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(target.get(), &w, &h);  // pixels, which a high-density screen has more of
        renderer->Draw(engine::BuildDrawList(*engine), CanvasView::Fit(w, h));
    });

    bool keepScreenOn = false;
    bool running = true;
    engine::RealFrameClock clock;
    while (running) {
        const auto frameStart = std::chrono::steady_clock::now();
        int windowWidth = 0, windowHeight = 0;
        SDL_GetWindowSize(window.get(), &windowWidth, &windowHeight);
        const CanvasView windowView = CanvasView::Fit(windowWidth, windowHeight);
        SDL_Event event;
        while (running && SDL_PollEvent(&event)) running = input.Handle(event, windowView);
        if (!running) break;  // the window closed: the quit hooks have run
        if (input.Paused()) {
            // Minimised: no frames, as a phone app in the background gets none.
            if (SDL_WaitEventTimeout(&event, 100)) running = input.Handle(event, windowView);
            continue;
        }

        engine->Frame(clock.Tick());
        SDL_RenderPresent(target.get());
        if (engine->QuitRequested()) {
            engine->ApplicationQuit();
            break;
        }
        if (device->KeepScreenOn() != keepScreenOn) {
            keepScreenOn = device->KeepScreenOn();
            if (keepScreenOn) {
                SDL_DisableScreenSaver();
            } else {
                SDL_EnableScreenSaver();
            }
        }
        // Vsync usually paces the loop; without it, sleep out the rest of a 60 Hz frame.
        const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - frameStart).count();
        if (spent < kFrameSeconds) SDL_Delay(static_cast<Uint32>((kFrameSeconds - spent) * 1000));
    }
    engine->RemovePhaseHook(hook);
    renderer.reset();  // its textures belong to the window's renderer
    engine.reset();    // sound closes with it, before SDL stops
    return 0;
}

}  // namespace

int RunGame(const FrontEndOptions& options) {
    if (!options.offscreen) return RunWindow(options);
    return options.script.empty() ? RunOffscreen(options) : RunOffscreenScript(options);
}

}  // namespace app::sdl
