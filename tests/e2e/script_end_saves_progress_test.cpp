// The end of a scripted run closes the game as the app does: a setting switched in the last steps,
// which only a save writes, is in the progress file when storyctl or the offscreen run is over.
#include <stdlib.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <fmt/format.h>

#include "core/player_data.h"
#include "engine/files.h"
#include "engine/json_record.h"
#include "support/child_process.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// The story list's settings button, the music switched off, and nothing after it.
constexpr const char* kSwitchMusicOff =
    "advance 3\ntap SettingsButton\nadvance 0.5\nexpect-shown MusicToggleOn\ntap MusicToggle\nadvance 0.5\n"
    "expect-shown MusicToggleOff\n";

struct FrontEnd {
    const char* name;
    const char* command;  // {0}: the data folder, {1}: the script
};
const FrontEnd kFrontEnds[] = {
    {"storyctl", STORYCTL_PATH " play --data-dir '{0}' --script '{1}'"},
#ifdef STORY_GAME_PATH
    {"offscreen", "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " STORY_GAME_PATH
                  " --offscreen --script '{1}' --screenshot '{0}/end.png' --data-dir '{0}'"},
#endif
};

class ScriptEndSavesProgress : public testing::TestWithParam<FrontEnd> {
protected:
    void SetUp() override {
        std::string pattern = (fs::path(testing::TempDir()) / "script-end-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { fs::remove_all(folder_); }
    fs::path folder_;
};

TEST_P(ScriptEndSavesProgress, ASettingChangedInTheLastStepsIsOnDisk) {
    const fs::path script = folder_ / "music-off.play";
    std::ofstream(script) << kSwitchMusicOff;
    const fs::path data = folder_ / "data";
    fs::create_directories(data);
    const auto run = testing_support::RunCommand(
        fmt::format(fmt::runtime(GetParam().command), data.string(), script.string()));
    ASSERT_EQ(run.code, 0) << run.output;
    PlayerData saved;
    const auto text = engine::ReadText(data / "PlayerData.json");
    ASSERT_TRUE(text && engine::json::Read(*text, saved));
    EXPECT_FALSE(saved.gameManagerData._isMusicOn);
}

INSTANTIATE_TEST_SUITE_P(FrontEnds, ScriptEndSavesProgress, testing::ValuesIn(kFrontEnds),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
