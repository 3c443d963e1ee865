// story_text as a player runs it from a pipe: a script on standard input played through the real
// content on a temporary data folder, its screens printed as plain text, the game saved at the end.
#include <stdlib.h>
#include <sys/wait.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Played {
    int code = -1;
    std::string output;
};

class StoryTextCommand : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::path(testing::TempDir()) / "story-text-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { fs::remove_all(folder_); }

    // story_text with `script` on standard input; stdout and stderr together.
    Played Play(const std::string& script, const std::string& options = "") {
        const fs::path input = folder_ / "script.txt";
        std::ofstream(input) << script;
        const std::string command = std::string(STORY_TEXT_PATH) + " --data-dir '" + (folder_ / "data").string() +
                                    "' " + options + " < '" + input.string() + "' 2>&1";
        Played run;
        FILE* pipe = popen(command.c_str(), "r");
        char buffer[1024];
        while (fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
        const int status = pclose(pipe);
        run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return run;
    }
    nlohmann::json Progress() {
        std::ifstream in(folder_ / "data" / "PlayerData.json");
        return nlohmann::json::parse(in, nullptr, false);
    }

    fs::path folder_;
};

bool Has(const std::string& output, const std::string& part) { return output.find(part) != std::string::npos; }

TEST_F(StoryTextCommand, PlaysTheFirstChapterFromAScriptAndSavesWhenTheInputEnds) {
    // The story card ([1] is the HUD's settings), the first chapter's PLAY, two lines, the mirror's
    // tone, hair and outfit as they come, "that's me", a typed name, fourteen lines, the first
    // option, one line more.
    const Played run = Play("2\n4\n\n\n4\n4\n4\n1\nt Ava\n2\n" + std::string(14, '\n') + "1\n\n");
    ASSERT_EQ(run.code, 0) << run.output;
    EXPECT_FALSE(Has(run.output, "\x1b[")) << "a pipe gets plain text, no terminal codes";
    EXPECT_TRUE(Has(run.output, "[4] PLAY")) << run.output;
    EXPECT_TRUE(Has(run.output, "Rain drummed on the bakery windows before the ovens were even warm.")) << run.output;
    EXPECT_TRUE(Has(run.output, "[4] CHOOSE TONE")) << run.output;
    EXPECT_TRUE(Has(run.output, "Ava: Another grey morning. At least the bread won't mind.")) << run.output;
    EXPECT_TRUE(Has(run.output, "[1] Open it right away\n[2] Wait until Theo leaves\n")) << run.output;
    EXPECT_TRUE(Has(run.output, "Theo: Go on then.")) << "the option was taken:\n" << run.output;

    const nlohmann::json progress = Progress();
    ASSERT_FALSE(progress.is_discarded()) << "the progress file is written when the input ends";
    EXPECT_EQ(progress["gameManagerData"]["_keysData"], 2) << "the chapter cost one of the three starting keys";
}

std::size_t Count(const std::string& output, const std::string& part) {
    std::size_t n = 0;
    for (auto at = output.find(part); at != std::string::npos; at = output.find(part, at + part.size())) ++n;
    return n;
}

// For a screen reader: nothing is redrawn or repeated; each new line comes once in reading order,
// the actions as one numbered list when they change, the gems when they change.
TEST_F(StoryTextCommand, TheScreenReaderModeSaysEachLineOnceAndAnnouncesTheChoices) {
    const Played run = Play("2\n4\n\n\n4\n4\n4\n1\nt Ava\n2\n" + std::string(14, '\n') + "1\n" +
                                std::string(10, '\n') + "2\n\n",
                            "--screen-reader");
    ASSERT_EQ(run.code, 0) << run.output;
    EXPECT_FALSE(Has(run.output, "\x1b[")) << run.output;
    EXPECT_FALSE(Has(run.output, "----")) << "no screens, only what is new:\n" << run.output;
    EXPECT_TRUE(Has(run.output, "You have 20 gems and 3 keys.\nActions: 1 Settings; 2 Lumenfall;")) << run.output;
    EXPECT_TRUE(Has(run.output, "Keys: 2, was 3.")) << run.output;
    // The question, then its options announced once, with the price in words and the balance.
    EXPECT_TRUE(Has(run.output, "What should Ava do with the letter?\nChoice: 1 Open it right away; 2 Wait until Theo leaves\n"))
        << run.output;
    EXPECT_EQ(Count(run.output, "Choice: 1 Leave it for now; 2 Look closer, costs 5 gems, you have 20\n"), 1u) << run.output;
    EXPECT_TRUE(Has(run.output, "Gems: 15, was 20.")) << "the gem choice was paid:\n" << run.output;
    // The HUD comes and goes as the player reads; it is said once.
    EXPECT_EQ(Count(run.output, "Menu: c Customise; s Settings; h Home"), 1u) << run.output;
    EXPECT_EQ(Count(run.output, "LUMENFALL | BOOK 1 | CH 1"), 1u) << run.output;
    EXPECT_EQ(Count(run.output, "Theo: Go on then. I'm dying to know who writes letters anymore.\n"), 1u) << run.output;
}

// Auto-advance switched on in the settings: the lines that go by while the script waits are each
// said once, whole, and the mirror's panel after them.
TEST_F(StoryTextCommand, TheScreenReaderSaysTheLinesThatAutoAdvancePlays) {
    const Played run = Play("1\n8\n1\n2\n4\nw 20\n", "--screen-reader");
    ASSERT_EQ(run.code, 0) << run.output;
    EXPECT_TRUE(Has(run.output, "8 Auto Advance [on]")) << run.output;
    EXPECT_EQ(Count(run.output, "Rain drummed on the bakery windows before the ovens were even warm.\n"), 1u)
        << run.output;
    const auto second = run.output.find(
        "Before the first loaf goes in, there is the old mirror by the door, and the baker looking back from it.\n");
    ASSERT_NE(second, std::string::npos) << run.output;
    EXPECT_EQ(Count(run.output, "Before the first loaf"), 1u) << run.output;
    EXPECT_LT(second, run.output.find("Your skin tone")) << run.output;
}

// "history" opens the chapter's lines so far wherever the story stands, as the window's H key.
TEST_F(StoryTextCommand, HistoryShowsTheLinesSoFarAndTheOptionTaken) {
    const Played run = Play("2\n4\n\n\n4\n4\n4\n1\nt Ava\n2\n" + std::string(14, '\n') + "1\n\nhistory\n");
    ASSERT_EQ(run.code, 0) << run.output;
    const auto opened = run.output.rfind("> history");
    ASSERT_NE(opened, std::string::npos) << run.output;
    const std::string after = run.output.substr(opened);
    EXPECT_TRUE(Has(after, "You chose: Open it right away")) << after;
    EXPECT_TRUE(Has(after, "Theo: Go on then.")) << after;
}

// The chapter HUD's buttons keep letters, so the story's options keep their numbers when it
// slides in, and its home button takes the player back to the book with the chapter to resume.
TEST_F(StoryTextCommand, TheHudKeepsLettersAndTheOptionsKeepTheirNumbers) {
    const Played run = Play("2\n4\n\n\n4\n4\n4\n1\nt Ava\n2\n" + std::string(14, '\n') + "w 5\nh\nw 5\n");
    ASSERT_EQ(run.code, 0) << run.output;
    EXPECT_TRUE(Has(run.output, "[c] Customise   [s] Settings   [h] Home")) << run.output;
    EXPECT_TRUE(Has(run.output, "[2] Previous   [3] Next")) << "the mirror's arrows read as words:\n" << run.output;
    // The question, then its options, numbered from 1 whatever the HUD shows.
    const auto question = run.output.rfind("What should Ava do with the letter?");
    const auto option = run.output.rfind("[1] Open it right away");
    ASSERT_NE(question, std::string::npos) << run.output;
    ASSERT_NE(option, std::string::npos) << run.output;
    EXPECT_LT(question, option);
    EXPECT_TRUE(Has(run.output.substr(option), "RESUME")) << "h went home:\n" << run.output.substr(option);
}

// A data folder the game cannot keep its files in is said at start, naming it, with a non-zero
// exit, instead of a game whose every save fails unseen.
TEST_F(StoryTextCommand, RefusesADataFolderItCannotWriteAndSaysWhy) {
    std::ofstream(folder_ / "data") << "a file where the data folder should be";
    const Played run = Play("2\n");
    EXPECT_EQ(run.code, 2) << run.output;
    EXPECT_TRUE(Has(run.output, "story_text: the data folder " + (folder_ / "data").string() + " is not a folder"))
        << run.output;
    EXPECT_FALSE(Has(run.output, "Stories")) << "no game is shown";
}

TEST_F(StoryTextCommand, AnswersLinesItCannotPlayAndStopsAtQ) {
    const Played run = Play("9\nfly\nq\n2\n");
    ASSERT_EQ(run.code, 0) << run.output;
    EXPECT_TRUE(Has(run.output, "! There is no choice 9")) << run.output;
    EXPECT_TRUE(Has(run.output, "! Unknown command \"fly\"")) << run.output;
    EXPECT_TRUE(Has(run.output, "> q\n")) << run.output;
    EXPECT_FALSE(Has(run.output, "> 2")) << "nothing is played after q:\n" << run.output;
    EXPECT_TRUE(fs::exists(folder_ / "data" / "PlayerData.json"));

    // A last line without its newline is still played.
    const Played unended = Play("fly");
    EXPECT_TRUE(Has(unended.output, "! Unknown command \"fly\"")) << unended.output;
}

}  // namespace
