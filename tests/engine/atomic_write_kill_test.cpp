// Kills a process in the middle of its atomic writes, many times at random moments, and checks
// that the file is always one complete version, never a mix or a truncation.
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

#include "engine/files.h"
#include "engine/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Two versions of different sizes, each marked at both ends, so any truncation or blend differs.
std::string Version(char fill, std::size_t size) {
    std::string text(size, fill);
    text.replace(0, 8, std::string("BEGIN-") + fill + '\n');
    text.replace(size - 6, 6, std::string("\nEND-") + fill);
    return text;
}

// Writes the two versions alternately, forever, and reports each completed write on `done`.
[[noreturn]] void WriteForever(const fs::path& file, const std::string& a, const std::string& b, int done) {
    log::SetEcho(false);
    for (bool useB = true;; useB = !useB) {
        if (!WriteAtomic(file, useB ? b : a)) ::_exit(3);
        char mark = useB ? 'B' : 'A';
        if (::write(done, &mark, 1) != 1) ::_exit(4);
    }
}

// Kills and reaps the writer however a round ends, so a failed check leaves no process behind.
struct Writer {
    pid_t pid;
    ~Writer() {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }
};

TEST(AtomicWriteKill, FileIsAlwaysOneCompleteVersion) {
    std::string pattern = (fs::path(testing::TempDir()) / "kill-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path folder = pattern;
    const fs::path file = folder / "PlayerData.json";
    const std::string a = Version('A', 300 * 1024);
    const std::string b = Version('B', 450 * 1024 + 17);
    ASSERT_TRUE(WriteAtomic(file, a));

    std::mt19937 random(20240102);
    std::uniform_int_distribution<int> delayMicros(0, 3000);
    int completed = 0, sawA = 0, sawB = 0;
    constexpr int kRounds = 200;
    for (int round = 0; round < kRounds; ++round) {
        int done[2];
        ASSERT_EQ(::pipe(done), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(done[0]);
            WriteForever(file, a, b, done[1]);
        }
        ::close(done[1]);
        Writer writer{child};

        // Let one write finish so that kills land in the middle of later writes as well as the first.
        pollfd ready{done[0], POLLIN, 0};
        ASSERT_EQ(::poll(&ready, 1, 20000), 1) << "the writer made no progress";
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        writer.pid = 0;
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;
        char marks[4096];
        for (ssize_t n; (n = ::read(done[0], marks, sizeof marks)) > 0;) completed += static_cast<int>(n);
        ::close(done[0]);

        std::optional<std::string> now = ReadText(file);
        ASSERT_TRUE(now) << "round " << round;
        ASSERT_TRUE(*now == a || *now == b)
            << "round " << round << ": " << now->size() << " bytes, begins " << now->substr(0, 8);
        (*now == a ? sawA : sawB)++;

        // A killed writer leaves its temporary behind; clear them so the folder stays small.
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.path() != file) fs::remove(entry.path());
        }
    }
    RecordProperty("completed_writes", completed);
    RecordProperty("rounds_ending_a", sawA);
    RecordProperty("rounds_ending_b", sawB);
    EXPECT_GE(completed, kRounds);
    fs::remove_all(folder);
}

}  // namespace
}  // namespace engine
