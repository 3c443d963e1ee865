/*
 * Checks the file helpers against real files on disk: whole reads and writes, atomic replacement,
 * folder creation and deletion, setting a damaged file aside and choosing the data folder. Each
 * test gets a temporary folder of its own from the fixture, so exact directory listings can reveal
 * stray files. Logged errors are counted through a capture that has to exist before the call being
 * checked. Injected write failures and environment variables live outside that folder and are put
 * back separately.
 */
#include "engine/files.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class Files : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::path(testing::TempDir()) / "files-XXXXXX").string();
        // mkdtemp fills in the six X characters inside the buffer it is given, so the string must
        // be writable and holds the real folder name only after this call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        log::SetEcho(false);
    }
    void TearDown() override {
        // Disarms a failure that a test set up but never reached, for instance because an ASSERT
        // returned early; otherwise it could strike a write in a later test.
        FailNextWriteAtomic(WriteAtomicStep::None);
        log::SetEcho(true);
        fs::remove_all(folder_);
    }
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_))
            names.push_back(entry.path().filename().string());
        // Directory iteration has no fixed order, so the names are sorted before tests compare
        // them with exact lists.
        std::sort(names.begin(), names.end());
        return names;
    }
    fs::path folder_;
};

TEST_F(Files, ReadTextReturnsWhatWriteTextWrote) {
    // The length is given because a plain C string would end at the embedded zero byte: 9 of the
    // 19 bytes would be left.
    const std::string bytes("line one\n\0binary\xff\r\n", 19);
    // The empty text matters too: its file must read back as an empty string, which is not equal
    // to the nullopt of a failed read.
    for (const std::string& text : {bytes, std::string(), std::string(200000, 'z')}) {
        ASSERT_TRUE(WriteText(folder_ / "a.txt", text));
        EXPECT_EQ(ReadText(folder_ / "a.txt"), text);
        ASSERT_TRUE(WriteAtomic(folder_ / "b.txt", text));
        EXPECT_EQ(ReadText(folder_ / "b.txt"), text);
    }
}

TEST_F(Files, MissingFileIsQuietOtherReadFailuresAreErrors) {
    log::Capture capture;
    EXPECT_EQ(ReadText(folder_ / "PlayerData.json"), std::nullopt);
    EXPECT_EQ(capture.Count(log::Level::Error), 0u);

    // A directory exists but cannot be read as text, so unlike the missing file it must log one
    // error with its name.
    fs::create_directory(folder_ / "BookSaves");
    EXPECT_EQ(ReadText(folder_ / "BookSaves"), std::nullopt);
    EXPECT_EQ(capture.Count(log::Level::Error, "BookSaves"), 1u);
}

TEST_F(Files, WriteAtomicReplacesAndKeepsPermissions) {
    const fs::path file = folder_ / "PlayerData.json";
    ASSERT_TRUE(WriteText(file, "old"));
    ::chmod(file.c_str(), 0600);
    ASSERT_TRUE(WriteAtomic(file, "new content"));
    EXPECT_EQ(ReadText(file), "new content");
    // Masking with perms::all keeps the nine read, write and execute bits; the mode 0600 set above
    // must carry over to the replaced file.
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(Entries(), std::vector<std::string>{"PlayerData.json"});  // no temporary left behind
}

struct FailCase {
    // Serves twice: as the word the logged error must contain and as the last part of the test's
    // name.
    const char* name;
    WriteAtomicStep step;
};
const FailCase kFailCases[] = {
    {"create", WriteAtomicStep::Open},
    {"write", WriteAtomicStep::Write},
    {"flush", WriteAtomicStep::Sync},
    {"rename", WriteAtomicStep::Rename},
};

class WriteAtomicFailure : public Files, public testing::WithParamInterface<FailCase> {};

TEST_P(WriteAtomicFailure, KeepsOldFileAndRemovesTemporary) {
    const fs::path file = folder_ / "PlayerData.json";
    // Written before the failure is armed, since the armed failure would otherwise hit this write
    // and there would be no old content to protect.
    ASSERT_TRUE(WriteAtomic(file, "the old progress"));
    log::Capture capture;

    FailNextWriteAtomic(GetParam().step);
    EXPECT_FALSE(WriteAtomic(file, std::string(100000, 'n')));
    EXPECT_EQ(ReadText(file), "the old progress");
    // A single entry means that the failed attempt left no temporary file, whichever step broke.
    EXPECT_EQ(Entries(), std::vector<std::string>{"PlayerData.json"});
    EXPECT_EQ(capture.Count(log::Level::Error, file.string()), 1u) << capture.Text();
    EXPECT_TRUE(capture.Has(log::Level::Error, GetParam().name)) << capture.Text();

    // The failure was for one write only.
    EXPECT_TRUE(WriteAtomic(file, "later"));
    EXPECT_EQ(ReadText(file), "later");
}

// Turns the case name into the test name, so the first case runs as
// Steps/WriteAtomicFailure.KeepsOldFileAndRemovesTemporary/create.
INSTANTIATE_TEST_SUITE_P(Steps, WriteAtomicFailure, testing::ValuesIn(kFailCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Files, WriteFailuresNameThePathAndTheReason) {
    log::Capture capture;
    EXPECT_FALSE(WriteAtomic(folder_ / "no" / "such" / "folder.json", "x"));
    EXPECT_FALSE(WriteText(folder_ / "no" / "file.json", "x"));
    // Appending an empty name only adds a trailing separator, so this path names no file. It
    // accounts for the third error, while the two missing parent folders give the two "No such
    // file or directory" messages counted below.
    EXPECT_FALSE(WriteAtomic(folder_ / "", "x"));
    EXPECT_EQ(capture.Count(log::Level::Error, "No such file or directory"), 2u) << capture.Text();
    EXPECT_EQ(capture.Count(log::Level::Error), 3u);
}

TEST_F(Files, CreateFolderAndDeleteRecursive) {
    const fs::path saves = folder_ / "BookSaves" / "deep" / "er";
    ASSERT_TRUE(CreateFolder(saves));
    EXPECT_TRUE(CreateFolder(saves));  // already there
    ASSERT_TRUE(WriteText(saves / "Book1.json", "{}"));

    // A link inside the deleted tree is removed, never followed.
    const fs::path outside = folder_ / "outside";
    ASSERT_TRUE(CreateFolder(outside));
    ASSERT_TRUE(WriteText(outside / "keep.txt", "keep"));
    fs::create_directory_symlink(outside, folder_ / "BookSaves" / "link");

    EXPECT_TRUE(DeleteRecursive(folder_ / "BookSaves"));
    EXPECT_FALSE(fs::exists(folder_ / "BookSaves"));
    EXPECT_EQ(ReadText(outside / "keep.txt"), "keep");
    EXPECT_TRUE(DeleteRecursive(folder_ / "BookSaves"));  // nothing left to delete

    log::Capture capture;
    ASSERT_TRUE(WriteText(folder_ / "file", ""));
    // A regular file already has this name, so no folder can be made. This refusal and those for
    // the empty path and the root log one error each, three in all.
    EXPECT_FALSE(CreateFolder(folder_ / "file"));
    EXPECT_FALSE(DeleteRecursive(""));
    EXPECT_FALSE(DeleteRecursive("/"));
    EXPECT_EQ(capture.Count(log::Level::Error), 3u) << capture.Text();
}

TEST_F(Files, MoveAsideNamesTheCopyAfterTheUtcTime) {
    const fs::path file = folder_ / "PlayerData.json";
    // 2024-01-02 03:04:05 UTC
    const auto when = std::chrono::system_clock::time_point(std::chrono::seconds(1704164645));
    log::Capture capture;

    std::vector<std::string> moved;
    // All three moves use the same timestamp, so the names collide: the first copy gets the bare
    // time, the next two get -2 and -3.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(WriteText(file, "broken " + std::to_string(i)));
        std::optional<fs::path> aside = MoveAside(file, "not JSON", when);
        ASSERT_TRUE(aside);
        EXPECT_EQ(aside->parent_path(), folder_);
        EXPECT_EQ(ReadText(*aside), "broken " + std::to_string(i));
        moved.push_back(aside->filename().string());
    }
    EXPECT_EQ(moved, (std::vector<std::string>{"PlayerData.json.damaged-20240102T030405Z",
                                               "PlayerData.json.damaged-20240102T030405Z-2",
                                               "PlayerData.json.damaged-20240102T030405Z-3"}));
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(capture.Count(log::Level::Error, "not JSON"), 3u);

    // The last round moved the file away, so there is nothing left to move: the result is nullopt
    // and the system's reason is logged.
    EXPECT_EQ(MoveAside(file, "gone"), std::nullopt);
    EXPECT_EQ(capture.Count(log::Level::Error, "No such file"), 1u) << capture.Text();
}

TEST_F(Files, DefaultDataFolderFollowsTheUserDataFolder) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    // Copied before the first setenv, which may invalidate the text behind getenv's pointers.
    // Later the pointers are only tested for null.
    const std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";

    ::setenv("XDG_DATA_HOME", (folder_ / "xdg").c_str(), 1);
    ::setenv("HOME", (folder_ / "home").c_str(), 1);
    EXPECT_EQ(DefaultDataFolder("StoryGame"), folder_ / "xdg" / "StoryGame");
    EXPECT_TRUE(fs::is_directory(folder_ / "xdg" / "StoryGame"));
    // The slash becomes an underscore, so the name stays a single folder below the data folder
    // instead of climbing out of it.
    EXPECT_EQ(DefaultDataFolder("../escape"), folder_ / "xdg" / ".._escape");

    ::setenv("XDG_DATA_HOME", "relative/path", 1);  // not absolute: ignored
    EXPECT_EQ(DefaultDataFolder("StoryGame"), folder_ / "home" / ".local" / "share" / "StoryGame");
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(DefaultDataFolder("StoryGame"), folder_ / "home" / ".local" / "share" / "StoryGame");
    EXPECT_TRUE(fs::is_directory(folder_ / "home" / ".local" / "share" / "StoryGame"));

    // A variable that was unset is removed again rather than set to an empty string. The checks
    // above are EXPECTs, so a failed one still reaches these two lines.
    oldXdg ? ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1) : ::unsetenv("XDG_DATA_HOME");
    oldHome ? ::setenv("HOME", savedHome.c_str(), 1) : ::unsetenv("HOME");
}

}  // namespace
}  // namespace engine
