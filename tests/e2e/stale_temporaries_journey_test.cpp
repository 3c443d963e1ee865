// What a kill in the middle of a save leaves behind, headless on the real content: the temporary
// files of interrupted atomic writes beside the progress file, the preferences, a book save and a
// chapter save slot. The next start removes them; a temporary of a game still running and files
// that are not the game's own are left alone, and the player's progress is untouched.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "core/player_data.h"
#include "e2e/journey_fixture.h"
#include "engine/files.h"
#include "engine/json_record.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// The id of a process that has ended: the writer of a temporary a kill left.
pid_t EndedProcess() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

// A temporary named as an atomic write of `file` by process `pid` names it.
fs::path TemporaryOf(const fs::path& file, pid_t pid, int counter) {
    return file.parent_path() / fmt::format(".{}.tmp-{}-{}-{:08x}", file.filename().string(), pid, counter, 0x5eed0000u + counter);
}

void Put(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    ASSERT_TRUE(engine::WriteText(file, text));
}

class StaleTemporaries : public journey::GameJourney {};

TEST_F(StaleTemporaries, TheNextStartRemovesWhatInterruptedSavesLeft) {
    driver_->Advance(3);
    ASSERT_TRUE(driver_->Tap("READ"));
    driver_->Advance(1);
    const std::string progress = engine::ReadText(folder_ / "PlayerData.json").value_or("");
    ASSERT_FALSE(progress.empty());

    const pid_t killed = EndedProcess();
    const std::vector<fs::path> stale = {
        TemporaryOf(folder_ / "PlayerData.json", killed, 0),
        TemporaryOf(folder_ / "PlayerData.json", killed, 7),
        TemporaryOf(folder_ / "preferences.json", killed, 1),
        TemporaryOf(folder_ / "BookSaves" / "S1B1.json", killed, 2),
        TemporaryOf(folder_ / "saves" / "S1B1C1_save.json", killed, 3),
    };
    for (const fs::path& file : stale) Put(file, R"({"_storyDatas": [)");
    // Another game still running on this folder is about to rename its temporary into place.
    const fs::path live = TemporaryOf(folder_ / "PlayerData.json", ::getpid(), 4);
    Put(live, "{}");
    // Files that only look alike are not the game's own.
    const std::vector<fs::path> foreign = {folder_ / ".notes.tmp-1", folder_ / "PlayerData.json.tmp-1-2-deadbeef",
                                           folder_ / fmt::format(".x.tmp-{}-1-nothex!!", killed)};
    for (const fs::path& file : foreign) Put(file, "mine");

    driver_->Restart();
    driver_->Advance(3);
    for (const fs::path& file : stale) EXPECT_FALSE(fs::exists(file)) << file;
    EXPECT_TRUE(fs::exists(live));
    for (const fs::path& file : foreign) EXPECT_TRUE(fs::exists(file)) << file;

    // The progress the player had is what the game plays on.
    ASSERT_TRUE(driver_->Tap("READ"));
    driver_->Advance(1);
    EXPECT_TRUE(driver_->IsShown("BookPanel"));
    PlayerData data;
    auto text = engine::ReadText(folder_ / "PlayerData.json");
    ASSERT_TRUE(text && engine::json::Read(*text, data));
    EXPECT_EQ(data.gameManagerData._keysData, 3);
}

}  // namespace
}  // namespace game
