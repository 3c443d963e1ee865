// storyctl run as an author or a speed test runs it: one chapter of the real content played by a
// new player to its end, the menus answered by the rule asked for, premium options passed by when
// the gems are not there, and the chapter named as the catalogue names it.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/child_process.h"

namespace {

namespace fs = std::filesystem;
using testing_support::RunCommand;

testing_support::CommandResult StoryctlRun(const std::string& arguments) {
    return RunCommand(std::string(STORYCTL_PATH) + " run " + arguments);
}

std::vector<std::string> OutputLines(const std::string& output) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The story's choices the run took, as it printed them ("=> Open it right away").
std::vector<std::string> MenuChoices(const std::string& output) {
    std::vector<std::string> choices;
    for (const std::string& line : OutputLines(output))
        if (line.rfind("=> ", 0) == 0 && line.find("Panel: ") == std::string::npos)
            choices.push_back(line.substr(3));
    return choices;
}

bool Has(const std::string& output, const std::string& part) { return output.find(part) != std::string::npos; }

struct RuleCase {
    const char* name;
    const char* rule;
    std::vector<std::string> choices;
};
const RuleCase kRuleCases[] = {
    {"first", "first", {"Open it right away", "Leave it for now", "Ask Silas about the lighthouse"}},
    // The second menu's second option is the premium one, and a new player has the gems for it.
    {"cycle", "cycle", {"Open it right away", "Look closer (5 gems)", "Ask Silas about the lighthouse"}},
    {"seeded", "seed:7", {"Wait until Theo leaves", "Leave it for now", "Ask Silas about the lighthouse"}},
};

class StoryctlRunRule : public testing::TestWithParam<RuleCase> {};

TEST_P(StoryctlRunRule, PlaysTheFirstChapterToItsEndAnsweringMenusByTheRule) {
    const auto run = StoryctlRun(std::string("S1B1C1 --instant --choose ") + GetParam().rule);
    ASSERT_EQ(run.code, 0) << run.output;
    const auto lines = OutputLines(run.output);
    ASSERT_GE(lines.size(), 3u) << run.output;
    EXPECT_EQ(lines[1], "Rain drummed on the bakery windows before the ovens were even warm.");
    // The first customisation goes as a new player's does: the look as shown, then a name.
    EXPECT_TRUE(Has(run.output, "=> look ReconfirmPanel: THAT'S ME\n=> name NamePanel: Ava\n")) << run.output;
    EXPECT_TRUE(Has(run.output, "Ava: ")) << "the typed name speaks the player's lines";
    EXPECT_TRUE(Has(run.output, "=> offer SituationalHairPanel: GO AS I AM")) << run.output;
    EXPECT_EQ(MenuChoices(run.output), GetParam().choices) << run.output;
    EXPECT_TRUE(Has(run.output, "-- S1B1C1: the chapter ended;")) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Rules, StoryctlRunRule, testing::ValuesIn(kRuleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StoryctlRun, APlayerShortOfGemsPassesThePremiumOptionByAndSaysSo) {
    // A copy of the content whose new players start with 3 gems, less than "Look closer" costs.
    const fs::path content = fs::temp_directory_path() / ("storyctl-run-poor-" + std::to_string(::getpid()));
    fs::remove_all(content);
    fs::copy(STORY_CONTENT_DIR, content, fs::copy_options::recursive);
    nlohmann::json game = nlohmann::json::parse(std::ifstream(content / "game.json"));
    game["PlayerGameDataSO"]["_initialGemValue"] = 3;
    std::ofstream(content / "game.json") << game.dump(2);

    const auto run = StoryctlRun("S1B1C1 --instant --choose cycle --content '" + content.string() + "'");
    fs::remove_all(content);
    ASSERT_EQ(run.code, 0) << run.output;
    EXPECT_TRUE(Has(run.output, "# \"Look closer\" costs 5 gems and the player has 3: not taken\n=> Leave it for now\n"))
        << run.output;
    EXPECT_TRUE(Has(run.output, "0 gems spent")) << run.output;
}

TEST(StoryctlRun, StopsAfterTheLinesAskedForAndReportsSpeedAndMemory) {
    const auto run = StoryctlRun("S1B1C2 --lines 10 --stats");
    ASSERT_EQ(run.code, 0) << run.output;
    EXPECT_TRUE(Has(run.output, "-- S1B1C2: stopped after 10 lines; 10 lines,")) << run.output;
    EXPECT_TRUE(Has(run.output, "lines per second; peak memory ")) << run.output;
}

TEST(StoryctlRun, NamesAChapterBySceneOrSaveKeyAndHintsAtAWrongName) {
    const auto bySaveKey = StoryctlRun("S1B1C3_save --instant --lines 1");
    EXPECT_EQ(bySaveKey.code, 0) << bySaveKey.output;
    EXPECT_TRUE(Has(bySaveKey.output, "-- S1B1C3: Chapter 3: The Lighthouse")) << bySaveKey.output;

    const auto wrong = StoryctlRun("S1B1C33");
    EXPECT_EQ(wrong.code, 2) << wrong.output;
    EXPECT_TRUE(Has(wrong.output, "no chapter \"S1B1C33\"")) << wrong.output;
    EXPECT_TRUE(Has(wrong.output, "did you mean \"S1B1C3\"?")) << wrong.output;

    const auto badRule = StoryctlRun("S1B1C1 --choose seed:");
    EXPECT_EQ(badRule.code, 2) << badRule.output;
    EXPECT_TRUE(Has(badRule.output, "--choose takes first, cycle or seed:N")) << badRule.output;
}

}  // namespace
