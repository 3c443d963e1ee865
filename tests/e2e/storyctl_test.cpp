// storyctl play as an author runs it: the real content booted on an empty data folder, a script
// of steps, and the exit code that tells whether every expectation held.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Run {
    int code;
    std::string output;
};

// The script sits beside the data folder as "<dataDir>.play", not inside it, so the game still
// starts on an empty folder.
Run Storyctl(const fs::path& dataDir, const std::string& script) {
    fs::path scriptFile = dataDir.string() + ".play";
    // The temporary stream closes at the end of this statement, so the script is fully on disk
    // before the command reads it.
    std::ofstream(scriptFile) << script;
    // Stderr is merged into stdout because popen reads only stdout, and the tests search the
    // output for error messages.
    std::string command = std::string(STORYCTL_PATH) + " play --data-dir '" + dataDir.string() + "' --script '" +
                          scriptFile.string() + "' 2>&1";
    Run run{0, {}};
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
    int status = pclose(pipe);
    // pclose gives a wait status, not the exit code: on Linux an exit with 1 arrives as 256 and is
    // unpacked to 1 here. A run ended by a signal becomes -1, which no exit code can equal.
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    fs::remove(scriptFile);
    return run;
}

class StoryctlPlay : public testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep tests running at the same time out of each
        // other's folders.
        dataDir = fs::temp_directory_path() / ("storyctl-" + std::to_string(::getpid()) + "-" +
                                               testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same process id may have left; the folder is not
        // created again here.
        fs::remove_all(dataDir);
    }
    void TearDown() override { fs::remove_all(dataDir); }
    fs::path dataDir;
};

TEST_F(StoryctlPlay, BootsTheGameOnAnEmptyDataFolderAndWritesTheProgressFile) {
    auto run = Storyctl(dataDir, "advance 3\nexpect-scene CatalogScene\nexpect-file PlayerData.json\n");
    EXPECT_EQ(run.code, 0) << run.output;
}

TEST_F(StoryctlPlay, AFailedExpectationExitsNonZeroNamingTheLine) {
    auto run = Storyctl(dataDir, "advance 1\nexpect-shown NotEnoughKeysPopup\nadvance 1\n");
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.output.find("line 2: expected 'NotEnoughKeysPopup' to be shown"), std::string::npos) << run.output;
}

TEST_F(StoryctlPlay, AnUnreadableScriptExitsNonZero) {
    auto run = Storyctl(dataDir, "jump around\n");
    EXPECT_NE(run.code, 0);
    EXPECT_NE(run.output.find("unknown step 'jump'"), std::string::npos) << run.output;
}

}  // namespace
