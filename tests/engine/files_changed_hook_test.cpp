// The file layer tells its changes to whoever keeps the data folder elsewhere (the browser build
// flushes it to the browser's storage): each replacement, removal and file set aside, with its
// path, and nothing for a write that failed and left the disk as it was.
#include "engine/files.h"

#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class FilesChangedHook : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::path(testing::TempDir()) / "files-hook-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        log::SetEcho(false);
        SetFilesChangedHook([this](const fs::path& path) { changed_.push_back(path); });
    }
    void TearDown() override {
        SetFilesChangedHook({});
        FailNextWriteAtomic(WriteAtomicStep::None);
        log::SetEcho(true);
        fs::remove_all(folder_);
    }
    fs::path folder_;
    std::vector<fs::path> changed_;
};

TEST_F(FilesChangedHook, ToldOfEachChangeOnDiskWithItsPath) {
    const fs::path file = folder_ / "PlayerData.json";
    ASSERT_TRUE(WriteAtomic(file, "{}"));
    ASSERT_TRUE(WriteAtomic(file, "{\"a\":1}"));
    const auto aside = MoveAside(file, "test");
    ASSERT_TRUE(aside);
    ASSERT_TRUE(CreateFolder(folder_ / "BookSaves"));
    ASSERT_TRUE(DeleteRecursive(folder_ / "BookSaves"));
    EXPECT_EQ(changed_, (std::vector<fs::path>{file, file, *aside, folder_ / "BookSaves"}));
}

TEST_F(FilesChangedHook, NotToldOfAWriteThatFailed) {
    const WriteAtomicStep kSteps[] = {WriteAtomicStep::Open, WriteAtomicStep::Write, WriteAtomicStep::Sync,
                                      WriteAtomicStep::Rename};
    for (WriteAtomicStep step : kSteps) {
        FailNextWriteAtomic(step);
        EXPECT_FALSE(WriteAtomic(folder_ / "prefs.json", "{}"));
    }
    EXPECT_FALSE(DeleteRecursive(""));
    EXPECT_TRUE(changed_.empty());
}

TEST_F(FilesChangedHook, AnEmptyHookIsNoHook) {
    SetFilesChangedHook({});
    EXPECT_TRUE(WriteAtomic(folder_ / "a.json", "{}"));
    EXPECT_TRUE(changed_.empty());
}

}  // namespace
}  // namespace engine
