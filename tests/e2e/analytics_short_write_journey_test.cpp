// The game played on a device whose storage runs out mid-event: storyctl opens the catalogue and
// a chapter under a file-size limit that the events file reaches part-way through its next line.
// The events file keeps only whole lines (the half line is taken back, nothing is glued to it),
// the failure is logged once however many events follow, and the game plays on.
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/analytics_service.h"
#include "engine/boot.h"
#include "engine/files.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Far above anything else the game writes, so only the events file meets the limit.
constexpr std::size_t kFileSizeLimit = 256 * 1024;
constexpr std::size_t kRoomLeft = 20;  // less than any event line
constexpr std::string_view kEarlierLine = R"({"event":"Earlier","params":{}})" "\n";

// Runs storyctl's play on `folder` with the file-size limit, as a device with full storage would;
// the exit code, or -1 when it did not exit by itself.
int PlayUnderFileSizeLimit(const fs::path& folder, const fs::path& script, const fs::path& output) {
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        const rlimit limit{kFileSizeLimit, kFileSizeLimit};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // Past the limit a write fails with EFBIG instead of ending the process.
        ::signal(SIGXFSZ, SIG_IGN);
        if (FILE* out = ::fopen(output.c_str(), "w")) {
            ::dup2(::fileno(out), 1);
            ::dup2(::fileno(out), 2);
        }
        ::execl(STORYCTL_PATH, STORYCTL_PATH, "play", "--data-dir", folder.c_str(), "--script", script.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(AnalyticsShortWrite, TheEventsFileKeepsOnlyWholeLinesWhenStorageRunsOut) {
    std::string pattern = (fs::path(testing::TempDir()) / "short-write-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path folder = pattern;
    const fs::path events = folder / engine::kAnalyticsEventsFileName;

    // An events file of earlier sessions that fills the storage to within a few bytes: whole
    // lines, the last one padded so that exactly kRoomLeft bytes are left.
    std::string earlier;
    const std::size_t lines = (kFileSizeLimit - kRoomLeft) / kEarlierLine.size() - 2;
    for (std::size_t i = 0; i < lines; ++i) earlier += kEarlierLine;
    const std::string padded = R"({"event":"Earlier","params":{"pad":""}})" "\n";
    const std::size_t pad = kFileSizeLimit - kRoomLeft - earlier.size() - padded.size();
    earlier += R"({"event":"Earlier","params":{"pad":")" + std::string(pad, 'x') + "\"}}\n";
    ASSERT_EQ(earlier.size(), kFileSizeLimit - kRoomLeft);
    ASSERT_TRUE(engine::WriteText(events, earlier));

    const fs::path script = folder / "play.script";
    std::ofstream(script) << "advance 3\ntap READ\nadvance 1\ntap PLAY\nadvance 4\nexpect-scene S1B1C1\n"
                             "tap-screen\nadvance 1.5\nback\nadvance 3\nexpect-scene CatalogScene\n";
    const fs::path output = folder / "storyctl.out";
    EXPECT_EQ(PlayUnderFileSizeLimit(folder, script, output), 0) << engine::ReadText(output).value_or("");

    // Nothing was added: the first event of the session was cut short and taken back, and the
    // ones after it did not fit at all.
    const std::string after = engine::ReadText(events).value_or("(no events file)");
    EXPECT_EQ(after.size(), earlier.size());
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after.back(), '\n');
    std::size_t start = 0;
    for (std::size_t end; (end = after.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = after.substr(start, end - start);
        ASSERT_FALSE(nlohmann::json::parse(line, nullptr, false).is_discarded()) << "a broken line: " << line;
    }
    EXPECT_EQ(start, after.size()) << "a line with no end: " << after.substr(start);

    // Many events failed, one line says so.
    const std::string log = engine::ReadText(folder / engine::kLogFileName).value_or("");
    std::size_t failures = 0;
    for (std::size_t at = 0; (at = log.find("Cannot record analytics event", at)) != std::string::npos; ++at)
        ++failures;
    EXPECT_EQ(failures, 1u) << log;
    fs::remove_all(folder);
}

}  // namespace
}  // namespace game
