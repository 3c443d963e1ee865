// The chapter camera as a player meets it, headless on the real game with a chapter of its own
// (tests/data/stagecam): the background stands under the camera, a pan to a view moves and zooms
// it on screen, the camera is back on that view when the chapter is resumed (in the same run or
// after a kill), and the background follows the device's tilt only while the parallax setting is on.
#include <gtest/gtest.h>

#include "e2e/journey_fixture.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "content/chapter_camera.h"
#include "core/game_manager.h"
#include "engine/device.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/camera.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/sprite_renderer.h"
#include "ui/scene_state_camera.h"
#include "ui/scene_state_parallax.h"

namespace game {
namespace {

namespace fs = std::filesystem;

constexpr const char* kBackground = "story_bg_harbour";

// The game's content with the first chapter replaced by the camera chapter: every other entry is
// a link to the real one.
class CameraContent {
public:
    CameraContent() {
        std::string pattern = (fs::path(testing::TempDir()) / "camera-content-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) return;
        folder_ = pattern;
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(STORY_CONTENT_DIR))
            if (entry.path().filename() != "chapters")
                fs::create_symlink(entry.path(), folder_ / entry.path().filename(), error);
        fs::create_directory(folder_ / "chapters", error);
        for (const auto& entry : fs::directory_iterator(fs::path(STORY_CONTENT_DIR) / "chapters"))
            if (entry.path().stem() != "S1B1C1")  // its script too, which would be read first
                fs::create_symlink(entry.path(), folder_ / "chapters" / entry.path().filename(), error);
        fs::copy_file(fs::path(STORY_TEST_DATA) / "stagecam" / "S1B1C1.json", folder_ / "chapters" / "S1B1C1.json",
                      error);
    }
    ~CameraContent() {
        std::error_code ignored;
        if (!folder_.empty()) fs::remove_all(folder_, ignored);
    }
    const fs::path& Folder() const { return folder_; }

private:
    fs::path folder_;
};

const fs::path& CameraContentFolder() {
    static CameraContent content;
    return content.Folder();
}

std::unique_ptr<engine::Engine> BootCameraGame(const fs::path& folder, std::shared_ptr<engine::WallClock> clock) {
    engine::BootOptions options;
    options.dataFolder = folder;
    options.contentFolder = CameraContentFolder();
    options.wallClock = std::move(clock);
    options.logToFile = false;
    auto engine = engine::BootEngine(options);
    RegisterGameScenes(*engine, ContentPaths{CameraContentFolder()});
    engine->Scenes().LoadScene(0);
    return engine;
}

class ChapterCameraJourney : public journey::GameJourney {
protected:
    ChapterCameraJourney() : journey::GameJourney(BootCameraGame) {}

    engine::Engine& Engine() { return driver_->GetEngine(); }
    GameManager& Game() { return *GameManager::GameManager_(); }
    std::string Scene() { return Engine().Scenes().ActiveSceneName(); }
    engine::Camera& Camera() { return *engine::Camera::Main(Engine()); }
    engine::GameObject& Background() { return *Engine().Find(kBackground); }

    // From the catalogue into the chapter: its start block has run.
    void Open(const char* button) {
        driver_->Advance(3);
        ASSERT_TRUE(driver_->Tap("READ"));
        driver_->Advance(1);
        ASSERT_TRUE(driver_->Tap(button));
        driver_->Advance(4);
        ASSERT_EQ(Scene(), "S1B1C1");
    }
    // Where the background is drawn on the canvas this frame.
    engine::Rect BackgroundRect() {
        for (const engine::DrawItem& item : engine::BuildDrawList(Engine()).items)
            if (item.kind == engine::DrawKind::Sprite && item.sprite == kBackground) return item.rect;
        ADD_FAILURE() << "the background is not drawn";
        return {};
    }
};

void ExpectRect(const engine::Rect& got, float centreX, float centreY, float width, float height) {
    EXPECT_NEAR(got.x + got.width / 2, centreX, 0.5f);
    EXPECT_NEAR(got.y + got.height / 2, centreY, 0.5f);
    EXPECT_NEAR(got.width, width, 0.5f);
    EXPECT_NEAR(got.height, height, 0.5f);
}

TEST_F(ChapterCameraJourney, APanMovesTheBackgroundOnScreenAndAResumeShowsTheSameView) {
    ASSERT_FALSE(CameraContentFolder().empty());
    Open("PLAY");
    ASSERT_TRUE(driver_->TextVisible("The harbour at dawn."));

    // The whole background, a little larger than the screen, centred under the starting camera.
    const float cx = engine::kCanvasWidth / 2, cy = engine::kCanvasHeight / 2;
    ExpectRect(BackgroundRect(), cx, cy, engine::kCanvasWidth * kBackgroundOverscan,
               engine::kCanvasHeight * kBackgroundOverscan);
    EXPECT_EQ(Camera().Position(), kCameraStartPosition);

    // The pan to the left view: halfway the camera is on its way, at the end the background is
    // zoomed in and has slid to the right, and the story goes on.
    driver_->TapScreen();
    driver_->Advance(1);
    EXPECT_LT(Camera().Position().x, 0);
    EXPECT_GT(Camera().Position().x, -1.1f);
    EXPECT_FALSE(driver_->TextVisible("Boats knock"));
    driver_->Advance(4);
    ASSERT_TRUE(driver_->TextVisible("Boats knock against the quay."));
    const float zoom = kChapterCameraSize / 3.5f;
    const float perUnit = (engine::kCanvasHeight / 2) / 3.5f;
    ExpectRect(BackgroundRect(), cx + 1.1f * perUnit, cy, engine::kCanvasWidth * kBackgroundOverscan * zoom,
               engine::kCanvasHeight * kBackgroundOverscan * zoom);

    // Home through the back key and in again: the chapter resumes at the quay with the camera
    // put back on the left view at once, not panned there.
    driver_->Back();
    driver_->Advance(2);
    ASSERT_EQ(Scene(), "CatalogScene");
    ASSERT_TRUE(driver_->Tap("RESUME"));
    driver_->Advance(4);
    ASSERT_EQ(Scene(), "S1B1C1");
    ASSERT_TRUE(driver_->TextVisible("Boats knock against the quay."));
    EXPECT_FLOAT_EQ(Camera().Position().x, -1.1f);
    EXPECT_FLOAT_EQ(Camera().Position().y, 0);
    EXPECT_FLOAT_EQ(Camera().orthographicSize, 3.5f);
    ExpectRect(BackgroundRect(), cx + 1.1f * perUnit, cy, engine::kCanvasWidth * kBackgroundOverscan * zoom,
               engine::kCanvasHeight * kBackgroundOverscan * zoom);
}

TEST_F(ChapterCameraJourney, AfterAKillResumeShowsTheViewOfTheLastSavePoint) {
    ASSERT_FALSE(CameraContentFolder().empty());
    Open("PLAY");
    driver_->TapScreen();
    driver_->Advance(5);
    ASSERT_TRUE(driver_->TextVisible("Boats knock against the quay."));

    // The process ends without its quit hooks; a new one resumes from what is on disk.
    if (auto* analytics = Engine().Service<engine::AnalyticsService>()) analytics->WaitForDependencyCheck();
    driver_.reset();
    driver_ = std::make_unique<engine::HeadlessDriver>(BootCameraGame, folder_, std::chrono::system_clock::now());
    Open("RESUME");
    ASSERT_TRUE(driver_->TextVisible("Boats knock against the quay."));
    EXPECT_FLOAT_EQ(Camera().Position().x, -1.1f);
    EXPECT_FLOAT_EQ(Camera().Position().y, 0);
    EXPECT_FLOAT_EQ(Camera().orthographicSize, 3.5f);
}

class ChapterParallaxJourney : public ChapterCameraJourney, public testing::WithParamInterface<bool> {};

TEST_P(ChapterParallaxJourney, TheBackgroundFollowsTheTiltOnlyWithParallaxOn) {
    const bool on = GetParam();
    driver_->Advance(1);
    Game().parallexValue = {0.2f, 0.1f};
    Game().accelometerValue = 1;
    Game().SetParallaxEnable(on);
    // Rolled to the right from the reading posture (45 degrees, where the offset is nothing).
    Engine().Service<engine::Device>()->SetAccelerometer({0.5f, -0.6f, -0.6f});
    Open("PLAY");
    ASSERT_TRUE(driver_->IsShown(kBackground));
    ASSERT_NE(Background().GetComponent<Parallax>(), nullptr);
    driver_->Advance(1);

    const engine::Vec3 at = Background().Rect().localPosition;
    if (on) {
        EXPECT_NEAR(at.x, 0.5f * 0.2f, 1e-3f);  // tilt x times the larger scale times the accelerometer's
        EXPECT_NEAR(at.y, 0, 1e-3f);
    } else {
        EXPECT_EQ(at, (engine::Vec3{0, 0, 0}));
    }
    EXPECT_NEAR(BackgroundRect().x + BackgroundRect().width / 2,
                engine::kCanvasWidth / 2 + at.x * (engine::kCanvasHeight / 2) / kChapterCameraSize, 0.5f);
}
INSTANTIATE_TEST_SUITE_P(Setting, ChapterParallaxJourney, testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "On" : "Off"); });

}  // namespace
}  // namespace game
