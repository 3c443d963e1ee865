// The real window on a real X display (Xvfb), played with real pointer and key events (xdotool):
// from the catalogue into chapter 1, through the mirror and the name, one choice picked, Escape
// back to the catalogue. The screen the X server shows at the end is checked against the same
// journey drawn offscreen, and the progress file against what the player did. Where no X server
// can start, the test says so in one line and skips.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>

#include "app/sdl/canvas_view.h"
#include "app/sdl/offscreen_target.h"
#include "app/sdl/renderer.h"
#include "app/sdl/sdl_context.h"
#include "content/game_boot.h"
#include "engine/analytics_service.h"
#include "engine/boot.h"
#include "engine/font.h"
#include "engine/headless/headless_driver.h"
#include "engine/log.h"
#include "engine/ui/selectable.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/sprite_library.h"
#include "engine/ui/text.h"
#include "offscreen_fixture.h"
#include "x_display.h"

namespace app::sdl {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing_x::WaitFor;

// The window at --window-scale 0.5: half the 1080x1920 canvas.
constexpr int kWindowWidth = 540;
constexpr int kWindowHeight = 960;

std::unique_ptr<engine::Engine> BootHeadless(const fs::path& folder, std::shared_ptr<engine::WallClock> clock) {
    engine::BootOptions options;
    options.dataFolder = folder;
    options.contentFolder = game::ContentPaths{}.contentFolder;
    options.wallClock = std::move(clock);
    options.logToFile = false;
    auto engine = engine::BootEngine(options);
    game::RegisterGameScenes(*engine, game::ContentPaths{});
    engine->Scenes().LoadScene(0);
    return engine;
}

// The same game played headless beside the window: it says where the player's buttons are and
// draws what the window should show.
class Twin {
public:
    explicit Twin(const fs::path& folder) : driver_(BootHeadless, folder, std::chrono::system_clock::now()) {}
    ~Twin() {
        if (auto* analytics = driver_.GetEngine().Service<engine::AnalyticsService>()) analytics->WaitForDependencyCheck();
    }
    engine::HeadlessDriver& Driver() { return driver_; }

    /// The window point of the shown button named or labelled `label`; nothing when none is shown.
    std::optional<engine::Vec2> WindowPoint(const std::string& label) {
        engine::Engine& engine = driver_.GetEngine();
        auto& events = engine::EventSystem::Of(engine);
        for (auto* control : engine.FindObjectsOfType<engine::Selectable>()) {
            const auto* text = control->gameObject().GetComponentInChildren<engine::Text>();
            if (!control->IsInteractable()) continue;
            if (control->gameObject().name() != label && !(text && text->text == label)) continue;
            const engine::Vec2 centre = engine::ScreenRect(control->gameObject()).Center();
            if (events.ClickTargetAt(centre) != &control->gameObject()) continue;  // covered, as a player sees it
            return ToWindow(centre);
        }
        // Else the words as drawn, topmost first, where a tap reaches something.
        const engine::DrawList list = engine::BuildDrawList(engine);
        for (auto it = list.items.rbegin(); it != list.items.rend(); ++it) {
            if (it->kind != engine::DrawKind::Text || it->text != label) continue;
            if (events.ClickTargetAt(it->rect.Center())) return ToWindow(it->rect.Center());
        }
        return std::nullopt;
    }
    /// The window point of the place the twin's screen taps go to: one that no control covers.
    engine::Vec2 ScreenTapPoint() {
        auto& events = engine::EventSystem::Of(driver_.GetEngine());
        const float w = engine::kCanvasWidth, h = engine::kCanvasHeight;
        if (!events.ClickTargetAt({w / 2, h / 2})) return ToWindow({w / 2, h / 2});
        for (float y = h * 0.95f; y > 0; y -= h / 20)
            for (float x = w * 0.1f; x < w; x += w / 10)
                if (!events.ClickTargetAt({x, y})) return ToWindow({x, y});
        return ToWindow({w / 2, h / 2});
    }
    static engine::Vec2 ToWindow(engine::Vec2 canvas) {
        const CanvasView view = CanvasView::Fit(kWindowWidth, kWindowHeight);
        return {view.ScreenX(canvas.x), view.ScreenY(canvas.y)};
    }
    /// Taps the screen until `text` shows (at most `taps` times, two seconds apart).
    bool TapScreenUntil(const std::string& text, int taps = 40) {
        for (int i = 0; i < taps && !driver_.TextVisible(text); ++i) {
            driver_.TapScreen();
            driver_.Advance(2);
        }
        return driver_.TextVisible(text);
    }
    /// The twin's screen as a PNG of the window's size.
    testing_sdl::SurfacePtr Picture(const fs::path& file) {
        SdlContext sdl(false);
        OffscreenTarget target(kWindowWidth, kWindowHeight);
        if (!target.Ok()) return nullptr;
        engine::Engine& engine = driver_.GetEngine();
        Renderer renderer(target.Renderer(), engine.Service<engine::SpriteLibrary>(),
                          dynamic_cast<const engine::FreeTypeFonts*>(engine.Service<engine::FontMetrics>()));
        renderer.Draw(engine::BuildDrawList(engine), CanvasView::Fit(kWindowWidth, kWindowHeight));
        if (!target.SavePng(file)) return nullptr;
        return testing_sdl::ReadPng(file);
    }

private:
    engine::HeadlessDriver driver_;
};

// The lines of a file the window's game writes as it goes (its log, its analytics events) that
// contain `part`.
int LinesWith(const fs::path& file, const std::string& part) {
    std::ifstream in(file);
    int count = 0;
    for (std::string line; std::getline(in, line);)
        if (line.find(part) != std::string::npos) ++count;
    return count;
}

// Share of sampled pixels of the X server's picture that are near the twin's (any channel off by
// at most 40 counts as near: text edges and blending differ between renderers).
double ShareAlike(const testing_x::XwdImage& shown, SDL_Surface* expected) {
    int alike = 0, sampled = 0;
    for (int y = 4; y < kWindowHeight; y += 16)
        for (int x = 4; x < kWindowWidth; x += 16) {
            const testing_x::Rgb a = shown.Pixel(x, y);
            const SDL_Color b = SurfacePixel(expected, x, y);
            ++sampled;
            if (std::abs(a.r - b.r) <= 40 && std::abs(a.g - b.g) <= 40 && std::abs(a.b - b.b) <= 40) ++alike;
        }
    return sampled ? static_cast<double>(alike) / sampled : 0;
}

// Writes the X server's picture as a PNG, to be looked at when the screens differ.
void WritePng(const testing_x::XwdImage& image, const fs::path& file) {
    testing_sdl::SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, image.Width(), image.Height(), 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) return;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            const testing_x::Rgb c = image.Pixel(x, y);
            auto* row = static_cast<Uint32*>(surface->pixels) + y * (surface->pitch / 4);
            row[x] = SDL_MapRGBA(surface->format, Uint8(c.r), Uint8(c.g), Uint8(c.b), 255);
        }
    IMG_SavePNG(surface.get(), file.string().c_str());
}

// What the window's game logged and reported, for a failure's message.
std::string Tail(const fs::path& dataFolder) {
    std::string all;
    for (const auto* name : {engine::kLogFileName, engine::kAnalyticsEventsFileName.data()}) {
        std::ifstream in(dataFolder / name);
        all += std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return all.size() > 4000 ? all.substr(all.size() - 4000) : all;
}

class WindowOnX : public testing::Test {
protected:
    void SetUp() override {
        engine::log::SetEcho(false);
        x_ = std::make_unique<testing_x::XServer>(1280, 1100);
        if (x_->Display().empty()) GTEST_SKIP() << "No X server can start here: " << x_->Problem();
        ASSERT_TRUE(testing_x::OnPath("xdotool")) << "xdotool is not installed (scripts/install-deps installs it)";
        ASSERT_TRUE(testing_x::OnPath("xwd")) << "xwd is not installed (scripts/install-deps installs x11-apps)";
    }
    void TearDown() override {
        game_.reset();
        x_.reset();
        engine::log::SetEcho(true);
    }

    // story_game in a window on the display, on its own data folder.
    void StartGame(const fs::path& dataFolder) {
        game_ = std::make_unique<testing_x::Process>(
            std::vector<std::string>{STORY_GAME_PATH, "--data-dir", dataFolder.string(), "--window-scale", "0.5"},
            // The X, D-Bus and GL driver libraries keep a few allocations to the end of the
            // process, which the leak checker would count against the game; the dummy-driver
            // tests check the game's own memory.
            std::vector<std::string>{"DISPLAY=" + x_->Display(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
                                     "ASAN_OPTIONS=detect_leaks=0"},
            dataFolder.parent_path() / "story_game.out");
        ASSERT_TRUE(game_->Started());
        const auto found = x_->Run("timeout 60 xdotool search --sync --onlyvisible --name '^Story Game$'");
        ASSERT_EQ(found.code, 0) << "the window never showed: " << found.output;
        window_ = found.output.substr(0, found.output.find('\n'));
        ASSERT_EQ(x_->Run("xdotool windowfocus --sync " + window_).code, 0);
    }
    void Click(engine::Vec2 at) {
        const auto run = x_->Run("xdotool mousemove --window " + window_ + " " + std::to_string(int(at.x)) + " " +
                                 std::to_string(int(at.y)) + " click 1");
        ASSERT_EQ(run.code, 0) << run.output;
    }
    // Clicks at `at` every `every` until `done` holds; false after `timeout`.
    bool ClickUntil(engine::Vec2 at, const std::function<bool()>& done, std::chrono::milliseconds every = 1500ms,
                    std::chrono::milliseconds timeout = 90s) {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < end) {
            if (done()) return true;
            Click(at);
            if (WaitFor(done, every)) return true;
        }
        return done();
    }
    testing_x::XwdImage Screen(const fs::path& file) {
        x_->Run("xwd -silent -id " + window_ + " -out '" + file.string() + "'");
        return testing_x::XwdImage(file);
    }

    std::unique_ptr<testing_x::XServer> x_;
    std::unique_ptr<testing_x::Process> game_;
    std::string window_;
};

TEST_F(WindowOnX, ClicksIntoChapterOnePicksAChoiceAndEscapesBackToTheCatalogue) {
    testing_sdl::TempFolder folder;
    const fs::path data = folder.Path() / "data";
    fs::create_directories(data);
    Twin twin(folder.Path() / "twin");
    engine::HeadlessDriver& headless = twin.Driver();
    // The window shows the twin's screen: each step waits for that before the player acts, as a
    // player waits to see a button before tapping it.
    const auto likeTwin = [&] {
        auto expected = twin.Picture(folder.Path() / "expected.png");
        return [this, &folder, expected = std::shared_ptr<SDL_Surface>(std::move(expected))] {
            const testing_x::XwdImage shown = Screen(folder.Path() / "shown.xwd");
            return expected && shown.Ok() && ShareAlike(shown, expected.get()) > 0.9;
        };
    };
    const auto event = [&](const std::string& part) {
        return [&, part] { return LinesWith(data / engine::kAnalyticsEventsFileName, part) > 0; };
    };
    // Taps the button the twin shows under `label` once the window shows the same screen.
    const auto tap = [&](const std::string& label) {
        const auto at = twin.WindowPoint(label);
        ASSERT_TRUE(at) << label;
        ASSERT_TRUE(WaitFor(likeTwin(), 60s)) << "the window never showed " << label << "\n" << Tail(data);
        Click(*at);
        ASSERT_TRUE(headless.Tap(label)) << label;
        headless.Advance(1.5);
    };

    StartGame(data);
    headless.Advance(3);
    const testing_x::XwdImage storyList = [&] {
        WaitFor(likeTwin(), 60s);
        return Screen(folder.Path() / "story-list.xwd");
    }();
    ASSERT_TRUE(storyList.Ok());

    // The story's READ, then the first chapter's PLAY, which opens the chapter behind the loading screen.
    tap("READ");
    tap("PLAY");
    ASSERT_TRUE(WaitFor(event("\"FTUE_Chapter_1_Entered\""), 60s)) << "chapter 1 never opened\n" << Tail(data);
    headless.Advance(3);

    // The opening lines, tapped where no button is, until the mirror; then its choices as they come.
    const engine::Vec2 screen = twin.ScreenTapPoint();
    ASSERT_TRUE(twin.TapScreenUntil("Your skin tone"));
    ASSERT_TRUE(ClickUntil(screen, likeTwin())) << "the mirror never opened\n" << Tail(data);
    for (const char* label : {"CHOOSE TONE", "CHOOSE HAIR", "CHOOSE OUTFIT", "THAT'S ME"}) tap(label);
    ASSERT_TRUE(WaitFor(likeTwin(), 30s)) << "the name was never asked\n" << Tail(data);
    ASSERT_EQ(x_->Run("xdotool type --delay 80 Robin").code, 0);
    ASSERT_EQ(x_->Run("xdotool key Return").code, 0);
    headless.Type("Robin");
    headless.Submit();
    headless.Advance(1);

    // The lines up to the first choice, then its first option, tapped where it shows.
    ASSERT_TRUE(twin.TapScreenUntil("Open it right away"));
    headless.Advance(2);  // the options have come in
    const auto option = twin.WindowPoint("Open it right away");
    ASSERT_TRUE(option);
    ASSERT_TRUE(ClickUntil(twin.ScreenTapPoint(), likeTwin())) << "the choice never showed\n" << Tail(data);
    ASSERT_TRUE(ClickUntil(*option, event("\"block_Name\":\"OpenNow\""), 2s, 30s))
        << "the choice was not taken at " << option->x << ", " << option->y << "\n" << Tail(data);
    ASSERT_TRUE(headless.Tap("Open it right away"));
    headless.Advance(2);

    // Escape is the back key: out of the chapter, to the catalogue, with the chapter to resume.
    ASSERT_EQ(x_->Run("xdotool key Escape").code, 0);
    ASSERT_TRUE(WaitFor(event("\"Story_Exited\""), 30s)) << "Escape did not leave the chapter\n" << Tail(data);
    headless.Back();
    headless.Advance(8);
    const bool back = WaitFor(likeTwin(), 60s);

    const testing_x::XwdImage shown = Screen(folder.Path() / "end.xwd");
    ASSERT_TRUE(shown.Ok());
    ASSERT_EQ(shown.Width(), kWindowWidth);
    ASSERT_EQ(shown.Height(), kWindowHeight);
    const auto expected = twin.Picture(folder.Path() / "expected.png");
    ASSERT_TRUE(expected);
    const fs::path kept = fs::path(testing::TempDir()) / "window-journey";
    fs::create_directories(kept);
    WritePng(shown, kept / "shown.png");
    fs::copy_file(folder.Path() / "expected.png", kept / "expected.png", fs::copy_options::overwrite_existing);
    EXPECT_TRUE(back) << "the window does not show the twin's catalogue; both are in " << kept.string();
    EXPECT_GT(ShareAlike(shown, expected.get()), 0.9);
    EXPECT_LT(ShareAlike(storyList, expected.get()), 0.9) << "the comparison tells the screens apart";

    // The window's game saved as it went back: one key spent, chapter 1 under way.
    std::ifstream in(data / "PlayerData.json");
    const nlohmann::json progress = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(progress.is_discarded());
    EXPECT_EQ(progress["gameManagerData"]["_keysData"], 2) << progress.dump(2);

    EXPECT_EQ(game_->Stop(), 0) << "story_game quits cleanly when the system asks";
}

}  // namespace
}  // namespace app::sdl
