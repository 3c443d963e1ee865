// The default content folder: the installed copy beside the program when it holds a catalogue,
// else the source tree's; and the problem named for a folder that is not the game's content.
#include "content/content_folder.h"

#include <stdlib.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace game {
namespace {

namespace fs = std::filesystem;

class ContentFolder : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::path(testing::TempDir()) / "content-folder-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        prefix_ = pattern;
        fs::create_directories(prefix_ / "bin");
        fs::create_directories(Installed());
    }
    void TearDown() override { fs::remove_all(prefix_); }
    fs::path Installed() const { return prefix_ / "share" / "story-game" / "content"; }
    fs::path Program() const { return prefix_ / "bin" / "story_game"; }

    fs::path prefix_;
};

TEST_F(ContentFolder, IsTheInstalledCopyBesideTheProgramOnlyWhenItHoldsACatalogue) {
    EXPECT_EQ(DefaultContentFolder(Program()), fs::path(STORY_CONTENT_DIR)) << "an empty install is not content";
    std::ofstream(Installed() / "catalog.json") << "{}";
    EXPECT_EQ(DefaultContentFolder(Program()), Installed());
    EXPECT_EQ(DefaultContentFolder(fs::path()), fs::path(STORY_CONTENT_DIR)) << "no known program file";
    // These tests run from the build tree, where nothing is installed.
    EXPECT_EQ(DefaultContentFolder(), fs::path(STORY_CONTENT_DIR));
}

TEST_F(ContentFolder, NamesTheProblemOfAFolderThatIsNotTheContent) {
    const fs::path file = prefix_ / "a-file";
    std::ofstream(file) << "not a folder";
    struct Case {
        fs::path folder;
        std::string want;  // empty: no problem
    };
    const Case cases[] = {
        {STORY_CONTENT_DIR, ""},
        {prefix_ / "missing", "the content folder " + (prefix_ / "missing").string() + " does not exist"},
        {file, "the content folder " + file.string() + " is not a folder"},
        {Installed(), "the content folder " + Installed().string() + " has no catalog.json: it is not the game's content"},
    };
    for (const Case& c : cases) {
        const auto problem = ContentFolderProblem(c.folder);
        EXPECT_EQ(problem.value_or(""), c.want) << c.folder;
    }
}

}  // namespace
}  // namespace game
