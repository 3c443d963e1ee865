/*
 * Tests where log lines go: standard error, a file and any live captures, and that a line with no
 * destination is not even formatted. The echo switch, the echo level and the open file belong to
 * the process and not to an object, so each test has to put back what it changes. The fixture
 * gives a test its own temporary folder and does most of that restoring; the capture test, which
 * does not use it, does its own.
 */
#include "engine/log.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace engine::log {
namespace {

namespace fs = std::filesystem;

class LogFile : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X's in the buffer it is given, so the pattern has to be a
        // writable string and holds the real folder name afterwards.
        std::string pattern = (fs::path(testing::TempDir()) / "log-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        SetEcho(false);
    }
    void TearDown() override {
        // The file is closed before its folder is removed, and so that the next test does not go
        // on logging into it.
        CloseFile();
        SetEcho(true);
        fs::remove_all(folder_);
    }
    // Lines come back without their newline. A file that cannot be opened gives an empty list.
    static std::vector<std::string> ReadLines(const fs::path& file) {
        std::ifstream in(file);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    fs::path folder_;
};

TEST(LogCapture, RecordsLevelAndTextWhileItLives) {
    SetEcho(false);
    Info("before");
    std::vector<Line> lines;
    {
        Capture outer;
        // Captures nest: the outer one also records the error logged while the inner one lives, so
        // it ends with three lines and the inner one with one.
        Warning("disk is full");
        {
            Capture inner;
            Error("cannot write PlayerData.json");
            EXPECT_EQ(inner.Lines().size(), 1u);
        }
        Trace("frame 3");
        // Kept in a variable outside the block because the capture is cleared and destroyed before
        // the lines are checked.
        lines = outer.Lines();
        EXPECT_EQ(outer.Count(Level::Error, "PlayerData"), 1u);
        EXPECT_TRUE(outer.Has(Level::Warning, "full"));
        EXPECT_FALSE(outer.Has(Level::Error, "full"));
        EXPECT_EQ(outer.Text(), "WARN disk is full\nERROR cannot write PlayerData.json\nTRACE frame 3\n");
        outer.Clear();
        EXPECT_TRUE(outer.Lines().empty());
    }
    Info("after");
    SetEcho(true);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].level, Level::Warning);
    EXPECT_EQ(lines[0].text, "disk is full");
    EXPECT_EQ(lines[2].level, Level::Trace);
}

// An argument that counts how often it is formatted.
struct Counted {
    int* formats;
};

}  // namespace
}  // namespace engine::log

// A specialization of an fmt template cannot be declared inside engine::log, so both namespaces
// are closed and reopened around it. It has to stand before the first log call that takes a
// Counted.
template <>
struct fmt::formatter<engine::log::Counted> : fmt::formatter<int> {
    auto format(const engine::log::Counted& c, fmt::format_context& ctx) const {
        // Prints the count after raising it, so the text itself tells which formatting it was:
        // "event 1" for the first, "event 2" for the second.
        return fmt::formatter<int>::format(++*c.formats, ctx);
    }
};

namespace engine::log {
namespace {

// A line is formatted only where it goes somewhere: standard error at its level, the file, a capture.
TEST_F(LogFile, LinesThatGoNowhereAreNeverFormatted) {
    int formats = 0;
    SetEcho(false);
    EXPECT_FALSE(Logged(Level::Error));
    Info("event {} not sent", Counted{&formats});
    Error("event {} not sent", Counted{&formats});
    EXPECT_EQ(formats, 0);

    SetEcho(true);
    SetEchoLevel(Level::Warning);
    EXPECT_FALSE(Logged(Level::Info));
    EXPECT_TRUE(Logged(Level::Warning));
    Info("event {} not sent", Counted{&formats});
    EXPECT_EQ(formats, 0);
    // The echo level is not reset by TearDown, so it is put back here for the tests that follow.
    SetEchoLevel(Level::Trace);
    SetEcho(false);

    {
        Capture capture;
        EXPECT_TRUE(Logged(Level::Trace));
        Trace("event {} not sent", Counted{&formats});
        EXPECT_EQ(formats, 1);
        EXPECT_EQ(capture.Text(), "TRACE event 1 not sent\n");
    }
    EXPECT_FALSE(Logged(Level::Trace));

    ASSERT_TRUE(SetFile(folder_ / "game.log"));
    EXPECT_TRUE(Logged(Level::Trace));
    Warning("event {} of {} not sent", Counted{&formats}, "Chapter_Progression");
    CloseFile();
    EXPECT_FALSE(Logged(Level::Trace));
    Info("event {} not sent", Counted{&formats});
    // Still 2: one formatting for the capture and one for the file. The line sent after the file
    // was closed added none.
    EXPECT_EQ(formats, 2);
    EXPECT_EQ(ReadLines(folder_ / "game.log"), (std::vector<std::string>{"WARN event 2 of Chapter_Progression not sent"}));
}

TEST_F(LogFile, AppendsEachLineWithItsLevel) {
    const fs::path file = folder_ / "game.log";
    { std::ofstream(file) << "INFO from the last run\n"; }
    // The file already holds a line, which opening it must keep.
    ASSERT_TRUE(SetFile(file));
    Info("Analytics started");
    Error("Cannot open BookSaves");
    CloseFile();
    Warning("not in the file");
    EXPECT_EQ(ReadLines(file), (std::vector<std::string>{"INFO from the last run", "INFO Analytics started",
                                                         "ERROR Cannot open BookSaves"}));
}

TEST_F(LogFile, UnopenableFileIsReportedAndLinesStillCaptured) {
    // Has to exist before SetFile, since the failure is itself reported as a log line. The folder
    // "missing" is not there, so the file cannot be opened.
    Capture capture;
    EXPECT_FALSE(SetFile(folder_ / "missing" / "game.log"));
    EXPECT_EQ(capture.Count(Level::Error, "missing/game.log"), 1u);
    Info("still logged");
    EXPECT_TRUE(capture.Has(Level::Info, "still logged"));
}

// The analytics worker logs while the main thread does: no line may be torn or lost.
TEST_F(LogFile, LinesFromManyThreadsStayWhole) {
    const fs::path file = folder_ / "threads.log";
    ASSERT_TRUE(SetFile(file));
    // With both a file and a capture active, each line goes to two places, and both are counted at
    // the end.
    Capture capture;
    constexpr int kThreads = 4;
    constexpr int kLines = 300;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The number is captured by value because the loop changes t while the threads run.
        threads.emplace_back([t] {
            for (int i = 0; i < kLines; ++i)
                Info(fmt::format("thread {} line {} {}", t, i, std::string(40, 'x')));
        });
    }
    // The file may be closed only after every thread is done, or their last lines would not reach
    // it.
    for (auto& thread : threads) thread.join();
    CloseFile();

    std::vector<std::string> lines = ReadLines(file);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kThreads * kLines));
    std::vector<int> next(kThreads, 0);
    for (const std::string& line : lines) {
        int t = -1, i = -1;
        ASSERT_EQ(std::sscanf(line.c_str(), "INFO thread %d line %d", &t, &i), 2) << line;
        // Checked before t is used as an index into next.
        ASSERT_TRUE(t >= 0 && t < kThreads) << line;
        EXPECT_EQ(i, next[t]++) << line;
        // The scan above reads only the start of the line; comparing the whole text also finds a
        // damaged tail.
        EXPECT_EQ(line, fmt::format("INFO thread {} line {} {}", t, i, std::string(40, 'x')));
    }
    EXPECT_EQ(capture.Count(Level::Info, "thread"), static_cast<std::size_t>(kThreads * kLines));
}

}  // namespace
}  // namespace engine::log
