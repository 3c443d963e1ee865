// storyctl explore as an author (or CI) runs it: every path of a small book with one fault of each
// kind is played by the real game, and each fault is named with its chapter, block and command;
// the shipped book's paths meet no dead end and no soft lock.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/child_process.h"

namespace {

namespace fs = std::filesystem;
using testing_support::RunCommand;

const std::string kFaults = std::string(STORY_TEST_DATA) + "/explore_faults";

bool Has(const std::string& output, const std::string& part) { return output.find(part) != std::string::npos; }

class StoryctlExplore : public testing::Test {
protected:
    void SetUp() override { json_ = fs::temp_directory_path() / ("storyctl-explore-" + std::to_string(::getpid()) + ".json"); }
    void TearDown() override { fs::remove(json_); }
    fs::path json_;
};

TEST_F(StoryctlExplore, NamesEachFaultOfAFixtureBookWithItsChapterBlockAndCommand) {
    const auto run = RunCommand(std::string(STORYCTL_PATH) + " explore --content '" + kFaults + "' --json '" +
                                json_.string() + "'");
    EXPECT_EQ(run.code, 1) << "a dead end and a soft lock fail the run\n" << run.output;
    const char* expected[] = {
        // Chapter 1: two ways through one door; a room no call leads to; a mark nobody reads.
        "choice that changes nothing: S1B1C1: block \"Start\", command 2 (Menu): \"Knock\", \"Ring the bell\" lead to "
        "the same state",
        "unreached block: S1B1C1: block \"Attic\"",
        "variable written and never read: S1B1C1: block \"Door\", command 0 (SetVariable): \"doorMark\"",
        // Chapter 2: the swimmer's only way out is hidden; the ferry costs more than a lantern
        // buyer has left; luck is asked about and never given.
        "error: dead end: S1B1C2: block \"Swim\", command 1 (Menu)",
        "option never offered: S1B1C2: block \"Swim\", command 1 (Menu): \"Climb out\" is never shown",
        "error: soft lock: S1B1C2: block \"Ferry\", command 1 (Menu): every option of the menu costs more than the 5 "
        "gems this player has",
        "variable read and never written: S1B1C2: block \"Start\", command 1 (If): \"luck\"",
        // The only whole-book path that ends walks in the dark and pays the ferry.
        "book S1B1: 1 ending; 7 to 7 lines; 10 to 10 gems spent",
    };
    for (const char* line : expected) EXPECT_TRUE(Has(run.output, line)) << "missing: " << line << "\n" << run.output;
    EXPECT_FALSE(Has(run.output, "Lantern\": no path")) << "the bought lantern is a path too\n" << run.output;

    // The same report as JSON.
    std::ifstream in(json_);
    const nlohmann::json report = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(report.is_discarded()) << "no JSON report written";
    EXPECT_EQ(report["failing"], 2);
    EXPECT_EQ(report["cutByBound"], false);
    ASSERT_EQ(report["chapters"].size(), 2u);
    const nlohmann::json& river = report["chapters"][1];
    bool softLock = false;
    for (const auto& f : river["findings"])
        softLock = softLock || (f["kind"] == "soft lock" && f["block"] == "Ferry" && f["command"] == 1 && f["fails"] == true);
    EXPECT_TRUE(softLock) << river.dump(2);
}

TEST_F(StoryctlExplore, TheBoundOnStatesIsReportedWhenItCutsTheSearch) {
    const auto run = RunCommand(std::string(STORYCTL_PATH) + " explore --content '" + kFaults + "' --max-states 1");
    EXPECT_TRUE(Has(run.output, "the bound cut the search")) << run.output;
    // Blocks and options are not called unreachable on a search that did not see every path.
    EXPECT_FALSE(Has(run.output, "unreached block")) << run.output;
}

TEST_F(StoryctlExplore, TheShippedBookMeetsNoDeadEndAndNoSoftLock) {
    // The dev build explores a bounded part of the book (a release build explores it whole).
    const auto run = RunCommand(std::string(STORYCTL_PATH) + " explore --max-states 40");
    EXPECT_EQ(run.code, 0) << run.output;
    EXPECT_TRUE(Has(run.output, "0 of them dead ends or soft locks")) << run.output;
    EXPECT_FALSE(Has(run.output, "error: ")) << run.output;
}

TEST_F(StoryctlExplore, AnUnknownBookIsNamedWithTheBooksThereAre) {
    const auto run = RunCommand(std::string(STORYCTL_PATH) + " explore --book S1B9");
    EXPECT_EQ(run.code, 2) << run.output;
    EXPECT_TRUE(Has(run.output, "no book \"S1B9\"")) << run.output;
    EXPECT_TRUE(Has(run.output, "the catalogue's books are S1B1")) << run.output;
}

}  // namespace
