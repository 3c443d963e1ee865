// Kills a process that keeps saving the progress file, many times at random moments, and checks
// that the file always parses and is exactly one of the complete versions it was saving.
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "core/manager_fixture.h"
#include "engine/files.h"

namespace game {
namespace {

using namespace testing_support;

struct Version {
    int gems;
    std::string name;
};
// Sizes differ, so a truncated or blended file cannot pass for either.
const Version kVersionA{111, "Ada"};
const Version kVersionB{222, std::string(20000, 'B')};

void Apply(PlayerDataManager& data, const Version& version) {
    data._playerGameData->_gemsCount = version.gems;
    data._playerGameData->_playerName = version.name;
}

// The manager on `folder`, created as the catalogue scene creates it.
PlayerDataManager& Boot(engine::Engine& engine, const ContentReferences& content) {
    return engine.Scenes()
        .Persistent()
        .CreateObject("PlayerDataManager")
        .AddComponent<PlayerDataManager>(content);
}

[[noreturn]] void SaveForever(const fs::path& folder, int done) {
    engine::log::SetEcho(false);
    engine::Engine engine(engine::EngineConfig{folder, true});
    PlayerDataManager& data = Boot(engine, ShippedContent());
    for (bool useB = true;; useB = !useB) {
        Apply(data, useB ? kVersionB : kVersionA);
        if (!data.SavePlayerData()) ::_exit(3);
        char mark = useB ? 'B' : 'A';
        if (::write(done, &mark, 1) != 1) ::_exit(4);
    }
}

struct Saver {
    pid_t pid;
    ~Saver() {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }
};

TEST(PlayerDataKill, ProgressFileIsAlwaysOneCompleteVersion) {
    engine::log::SetEcho(false);
    std::string pattern = (fs::path(testing::TempDir()) / "progress-kill-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path folder = pattern;
    const fs::path file = folder / "PlayerData.json";

    // The two complete files, as this code writes them; no engine stays alive across the forks.
    std::string a, b;
    {
        engine::Engine engine(engine::EngineConfig{folder, true});
        PlayerDataManager& data = Boot(engine, ShippedContent());
        Apply(data, kVersionA);
        a = engine::json::WritePretty(data.SavePlayerDataInFileFromSO());
        Apply(data, kVersionB);
        b = engine::json::WritePretty(data.SavePlayerDataInFileFromSO());
    }
    ASSERT_NE(a.size(), b.size());
    ASSERT_TRUE(engine::WriteAtomic(file, a));

    std::mt19937 random(20260514);
    std::uniform_int_distribution<int> delayMicros(0, 4000);
    int completed = 0;
    constexpr int kRounds = 100;
    for (int round = 0; round < kRounds; ++round) {
        int done[2];
        ASSERT_EQ(::pipe(done), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(done[0]);
            SaveForever(folder, done[1]);
        }
        ::close(done[1]);
        Saver saver{child};

        pollfd ready{done[0], POLLIN, 0};
        ASSERT_EQ(::poll(&ready, 1, 20000), 1) << "the saver made no progress";
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        saver.pid = 0;
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saver stopped by itself, status " << status;
        char marks[4096];
        for (ssize_t n; (n = ::read(done[0], marks, sizeof marks)) > 0;) completed += static_cast<int>(n);
        ::close(done[0]);

        std::optional<std::string> now = engine::ReadText(file);
        ASSERT_TRUE(now) << "round " << round;
        PlayerData parsed;
        ASSERT_TRUE(engine::json::Read(*now, parsed)) << "round " << round;
        ASSERT_TRUE(*now == a || *now == b) << "round " << round << ": " << now->size() << " bytes";

        // Temporaries of killed writes, and anything else beside the file, go before the next round.
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.path() != file) fs::remove_all(entry.path());
        }
    }
    EXPECT_GE(completed, kRounds);
    fs::remove_all(folder);
    engine::log::SetEcho(true);
}

}  // namespace
}  // namespace game
