// The real game's first frames, drawn offscreen to a PNG on an empty data folder: in process and
// through the story_game command line, whose options are checked before anything starts; and a
// window run on SDL's dummy video driver, stopped as the system would stop it.
#include "app/sdl/front_end.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "content/game_boot.h"
#include "engine/boot.h"
#include "engine/log.h"
#include "engine/ui/draw_list.h"
#include "offscreen_fixture.h"

namespace app::sdl {
namespace {

namespace fs = std::filesystem;

constexpr int kFrames = 90;

// How many items the game draws after `frames` frames, played headless on its own data folder.
std::size_t ItemsDrawn(const fs::path& dataFolder, int frames) {
    game::ContentPaths paths;
    engine::BootOptions options;
    options.dataFolder = dataFolder;
    options.contentFolder = paths.contentFolder;
    auto engine = engine::BootEngine(options);
    game::RegisterGameScenes(*engine, paths);
    engine->Scenes().LoadScene(0);
    for (int i = 0; i < frames; ++i) engine->Frame(engine::Engine::kStepSeconds);
    return engine::BuildDrawList(*engine).items.size();
}

std::size_t DistinctColours(SDL_Surface* png) {
    std::set<std::uint32_t> colours;
    for (int y = 0; y < png->h; y += 4)
        for (int x = 0; x < png->w; x += 4) {
            const SDL_Color c = SurfacePixel(png, x, y);
            colours.insert(static_cast<std::uint32_t>(c.r << 16 | c.g << 8 | c.b));
        }
    return colours.size();
}

struct CommandRun {
    int code;
    std::string output;
};

// story_game with these arguments, without a display or a sound card, its output collected.
std::string StoryGameLine(const std::string& arguments) {
    return "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + std::string(STORY_GAME_PATH) + " " + arguments + " 2>&1";
}

CommandRun Shell(const std::string& command) {
    CommandRun run{0, {}};
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
    const int status = pclose(pipe);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

CommandRun StoryGame(const std::string& arguments) { return Shell(StoryGameLine(arguments)); }

TEST(OffscreenGame, DrawsTheFirstFramesOfTheRealGameToAPng) {
    testing_sdl::TempFolder folder;
    FrontEndOptions options;
    options.offscreen = true;
    options.frames = kFrames;
    options.dataFolder = folder.Path() / "data";
    options.screenshot = folder.Path() / "first.png";
    ASSERT_EQ(RunGame(options), 0);
    engine::log::CloseFile();

    auto png = testing_sdl::ReadPng(options.screenshot);
    ASSERT_TRUE(png) << IMG_GetError();
    EXPECT_EQ(png->w, 540);
    EXPECT_EQ(png->h, 960);
    EXPECT_TRUE(fs::exists(options.dataFolder / "PlayerData.json")) << "the game ran on the data folder it was given";
    // A catalogue that draws something must show up as more than one flat colour.
    if (ItemsDrawn(folder.Path() / "headless", kFrames) > 0) {
        EXPECT_GT(DistinctColours(png.get()), 1u);
    }
    engine::log::CloseFile();
}

TEST(StoryGameCommand, WritesTheScreenshotAndRefusesOptionsThatDoNotGoTogether) {
    testing_sdl::TempFolder folder;
    const fs::path shot = folder.Path() / "shot.png";
    CommandRun run = StoryGame("--offscreen --frames 10 --window-scale 0.25 --screenshot '" + shot.string() + "' --data-dir '" +
                        (folder.Path() / "data").string() + "'");
    EXPECT_EQ(run.code, 0) << run.output;
    auto png = testing_sdl::ReadPng(shot);
    ASSERT_TRUE(png) << run.output;
    EXPECT_EQ(png->w, 270);
    // The terminal gets warnings and errors only; every line goes to the log file, or with --verbose.
    EXPECT_EQ(run.output.find("TRACE "), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("INFO "), std::string::npos) << run.output;
    const std::string verbose = StoryGame("--verbose --offscreen --frames 1 --screenshot '" + shot.string() +
                                          "' --data-dir '" + (folder.Path() / "data").string() + "'").output;
    EXPECT_NE(verbose.find("INFO "), std::string::npos) << verbose;

    for (const char* bad : {"--offscreen --frames 10", "--frames 10", "--offscreen --frames 0 --screenshot x.png",
                            "--window-scale 9"}) {
        run = StoryGame(bad);
        EXPECT_NE(run.code, 0) << bad << "\n" << run.output;
    }
    run = StoryGame("--offscreen --frames 1 --screenshot '" + (folder.Path() / "no" / "such" / "dir.png").string() +
                    "' --data-dir '" + (folder.Path() / "data").string() + "'");
    EXPECT_EQ(run.code, 1) << run.output;
    EXPECT_NE(run.output.find("Cannot write"), std::string::npos) << run.output;
}

// A script reaches the chapter and its snapshots are pictures of the screens on the way; a
// failed expectation fails the run with the script's line, and a snapshot may not name a path.
TEST(StoryGameCommand, PlaysAScriptOffscreenWritingASnapshotAtEachStepThatAsks) {
    testing_sdl::TempFolder folder;
    const fs::path script = folder.Path() / "look.play";
    {
        std::ofstream out(script);
        out << "advance 3\nsnapshot catalogue\ntap READ\nadvance 1\ntap PLAY\nadvance 4\ntap-screen\nadvance 1.5\n"
               "expect-scene S1B1C1\nsnapshot chapter\n";
    }
    const std::string data = " --data-dir '" + (folder.Path() / "data").string() + "'";
    const fs::path shot = folder.Path() / "end.png";
    CommandRun run = StoryGame("--offscreen --window-scale 0.25 --script '" + script.string() + "' --screenshot '" +
                               shot.string() + "'" + data);
    ASSERT_EQ(run.code, 0) << run.output;
    for (const char* name : {"catalogue.png", "chapter.png", "end.png"}) {
        auto png = testing_sdl::ReadPng(folder.Path() / name);
        ASSERT_TRUE(png) << name << "\n" << run.output;
        EXPECT_EQ(png->w, 270);
        EXPECT_GT(DistinctColours(png.get()), 1u) << name;
    }

    {
        std::ofstream out(script);
        out << "advance 1\nsnapshot ../outside\n";
    }
    run = StoryGame("--offscreen --script '" + script.string() + "' --screenshot '" + shot.string() + "'" + data);
    EXPECT_EQ(run.code, 1) << run.output;
    EXPECT_NE(run.output.find("line 2"), std::string::npos) << run.output;
    EXPECT_FALSE(fs::exists(folder.Path().parent_path() / "outside.png"));
    run = StoryGame("--offscreen --script '" + script.string() + "' --screenshot '" + shot.string() + "'");
    EXPECT_NE(run.code, 0) << "a script never plays on the player's own data folder\n" << run.output;
}

// A restart makes a new engine while pictures of the old one were taken: the pictures after it
// are drawn from the new engine's sprites and fonts, and the run ends cleanly.
TEST(StoryGameCommand, TakesSnapshotsOnBothSidesOfARestart) {
    testing_sdl::TempFolder folder;
    const fs::path script = folder.Path() / "restart.play";
    {
        std::ofstream out(script);
        out << "advance 3\nsnapshot before\nrestart\nadvance 3\nsnapshot after\nrestart\nadvance 1\n";
    }
    const fs::path shot = folder.Path() / "end.png";
    const CommandRun run = StoryGame("--offscreen --window-scale 0.25 --script '" + script.string() + "' --screenshot '" +
                                     shot.string() + "' --data-dir '" + (folder.Path() / "data").string() + "'");
    ASSERT_EQ(run.code, 0) << run.output;
    for (const char* name : {"before.png", "after.png", "end.png"}) {
        auto png = testing_sdl::ReadPng(folder.Path() / name);
        ASSERT_TRUE(png) << name << "\n" << run.output;
        EXPECT_GT(DistinctColours(png.get()), 1u) << name;
    }
}

TEST(StoryGameCommand, AWindowRunStopsCleanlyWhenTheSystemAsksItToQuit) {
    testing_sdl::TempFolder folder;
    const fs::path data = folder.Path() / "data";
    // SDL turns SIGTERM into a quit event, as closing the window would.
    CommandRun run = Shell(StoryGameLine("--data-dir '" + data.string() + "'") + " & sleep 3; kill -TERM $!; wait $!");
    EXPECT_EQ(run.code, 0) << run.output;
    EXPECT_TRUE(fs::exists(data / "PlayerData.json")) << run.output;
}

}  // namespace
}  // namespace app::sdl
