// storyctl run as the speed work runs it: a generated chapter of a thousand knots, played by a
// new player through the real chapter scene for a fixed number of lines, its menus answered in
// turn, with the lines per second and the peak memory reported.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/child_process.h"
#include "tools/chapter_generator.h"

namespace {

namespace fs = std::filesystem;

TEST(StoryctlRunGeneratedChapter, PlaysTheLinesAskedForThroughAThousandKnotsAndReportsSpeed) {
    const fs::path content = fs::temp_directory_path() / ("storyctl-run-generated-" + std::to_string(::getpid()));
    fs::remove_all(content);
    ASSERT_EQ(game::WriteGeneratedContent(STORY_CONTENT_DIR, content, 1000), std::nullopt);
    const auto run = testing_support::RunCommand(std::string(STORYCTL_PATH) + " run S1B1C1 --content '" +
                                                 content.string() + "' --lines 1000 --choose cycle --instant --stats");
    fs::remove_all(content);
    ASSERT_EQ(run.code, 0) << run.output;
    EXPECT_NE(run.output.find("-- S1B1C1: stopped after 1000 lines; 1000 lines, "), std::string::npos) << run.output;
    // Eight lines a knot, then its menu: the cycle rule has answered every knot on the way.
    EXPECT_NE(run.output.find("124 choices"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("lines per second; peak memory "), std::string::npos) << run.output;
}

}  // namespace
