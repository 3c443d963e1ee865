/*
 * Checks which links a device agrees to open, how the system device passes an accepted link to a
 * handler program, and what the headless device keeps for tests to read. The link rule is tried
 * alone from a table first, then through OpenUrl on both devices. The fixture names a record file
 * in an environment variable, and its existence is the sign that the handler ran. OpenUrl returns
 * before the handler is done, so tests poll for the file.
 */
#include "engine/device.h"

#include <stdlib.h>
#include <sys/utsname.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/files.h"
#include "engine/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct UrlCase {
    const char* name;
    // A std::string rather than a char pointer, so that the nul case keeps its zero byte instead
    // of ending in front of it.
    std::string url;
    bool openable;
};
const UrlCase kUrlCases[] = {
    {"https", "https://example.com/store?id=1", true},
    {"http", "http://example.com", true},
    {"upper_case_scheme", "HTTPS://example.com", true},
    {"mail_with_subject", "mailto:support@example.com?subject=Feedback from a player", true},
    {"file", "file:///etc/passwd", false},
    {"script", "javascript:alert(1)", false},
    {"app_intent", "intent://scan/#Intent;scheme=zxing;end", false},
    {"ftp", "ftp://example.com", false},
    {"no_scheme", "example.com", false},
    {"option_like", "--help", false},
    {"empty", "", false},
    {"bare_https", "https:", false},
    {"bare_mailto", "mailto:", false},
    {"newline", "https://example.com/\nrm -rf", false},
    {"nul", std::string("https://example.com/\0x", 21), false},
};

class OpenableUrl : public testing::TestWithParam<UrlCase> {};

TEST_P(OpenableUrl, OnlyWebAndMailLinks) {
    EXPECT_EQ(IsOpenableUrl(GetParam().url), GetParam().openable);
}

INSTANTIATE_TEST_SUITE_P(Links, OpenableUrl, testing::ValuesIn(kUrlCases),
                         [](const auto& info) { return std::string(info.param.name); });

class SystemLinks : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X's in place, so the pattern must be a writable
        // buffer and is copied to folder_ only afterwards.
        std::string pattern = (fs::path(testing::TempDir()) / "device-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        record_ = folder_ / "opened.txt";
        ::setenv("DEVICE_OPENER_RECORD", record_.c_str(), 1);
        log::SetEcho(false);
    }
    void TearDown() override {
        ::unsetenv("DEVICE_OPENER_RECORD");
        log::SetEcho(true);
        fs::remove_all(folder_);
    }
    // The handler runs detached from us: wait a while for its record.
    std::optional<std::string> WaitForRecord() const {
        // Gives up after about 5 seconds (500 waits of 10 ms) and then yields nullopt; a record
        // that appears early ends the wait.
        for (int i = 0; i < 500 && !fs::exists(record_); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return fs::exists(record_) ? ReadText(record_) : std::nullopt;
    }
    const std::string opener_ = std::string(STORY_TEST_DATA) + "/device_opener.sh";
    fs::path folder_;
    fs::path record_;
};

TEST_F(SystemLinks, HandlerGetsTheLinkAsOneArgumentNoShellReadsIt) {
    SystemDevice device(opener_);
    const fs::path planted = folder_ / "planted";
    // The semicolon, $( ) and backquote forms would each create the planted file if a shell read
    // the link; the space would split it into several arguments.
    const std::string url = "https://example.com/a b;touch " + planted.string() + "&x=$(touch " +
                            planted.string() + ")`touch " + planted.string() + "`|'\"";
    ASSERT_TRUE(device.OpenUrl(url));
    std::optional<std::string> record = WaitForRecord();
    ASSERT_TRUE(record);
    EXPECT_EQ(*record, "1\n" + url + "\n");
    EXPECT_FALSE(fs::exists(planted));
}

TEST_F(SystemLinks, RefusedLinksAndMissingHandlersStartNothing) {
    log::Capture capture;
    SystemDevice device(opener_);
    EXPECT_FALSE(device.OpenUrl("file:///etc/passwd"));
    EXPECT_FALSE(device.OpenUrl("https://x/\n"));
    EXPECT_EQ(capture.Count(log::Level::Warning, "Refusing"), 2u);
    EXPECT_FALSE(capture.Has(log::Level::Warning, "\n"));  // a refused link cannot forge log lines

    // The link passes the rule here, so false comes from failing to start the handler, and the
    // warning must name its path.
    SystemDevice missing((folder_ / "no-such-opener").string());
    EXPECT_FALSE(missing.OpenUrl("https://example.com"));
    EXPECT_TRUE(capture.Has(log::Level::Warning, "no-such-opener"));

    // Handlers run on their own, so one started by mistake needs a moment to write its record
    // before its absence means anything.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(fs::exists(record_));
}

TEST(SystemDeviceFacts, DescribeThisMachine) {
    SystemDevice device;
    utsname names{};
    ASSERT_EQ(::uname(&names), 0);
#if defined(__linux__)
    EXPECT_EQ(device.PlatformName(), "LinuxPlayer");
#endif
    // rfind with position 0 can match only at the start, which makes this a starts-with test.
    EXPECT_EQ(device.OperatingSystem().rfind(names.sysname, 0), 0u) << device.OperatingSystem();
    EXPECT_FALSE(device.DeviceModel().empty());
    EXPECT_FALSE(device.KeepScreenOn());
    device.SetKeepScreenOn(true);
    EXPECT_TRUE(device.KeepScreenOn());
}

TEST(HeadlessDevice, IsSettableAndRecordsWhatWasAsked) {
    HeadlessDevice device;
    EXPECT_EQ(device.PlatformName(), "Android");
    device.SetPlatformName("IPhonePlayer");
    device.SetInternetReachability(Reachability::NotReachable);
    device.SetAccelerometer({0.25f, -0.5f, -1});
    EXPECT_EQ(device.PlatformName(), "IPhonePlayer");
    EXPECT_EQ(device.InternetReachability(), Reachability::NotReachable);
    EXPECT_EQ(device.Accelerometer().y, -0.5f);

    device.Vibrate();
    device.Vibrate();
    device.SetKeepScreenOn(true);
    log::SetEcho(false);
    EXPECT_TRUE(device.OpenUrl("mailto:support@example.com?subject=Feedback"));
    EXPECT_FALSE(device.OpenUrl("javascript:alert(1)"));
    log::SetEcho(true);
    EXPECT_EQ(device.Vibrations(), 2);
    EXPECT_TRUE(device.KeepScreenOn());
    // Only the accepted link is kept; the refused one leaves no entry.
    EXPECT_EQ(device.OpenedUrls(), std::vector<std::string>{"mailto:support@example.com?subject=Feedback"});
}

}  // namespace
}  // namespace engine
