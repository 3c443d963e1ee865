// A story script's mistakes, read with the game's own commands: one clear error a kind of
// mistake, at its line and column, with its block and what was expected; all of a file's listed.
#include "flowchart/story_script_loader.h"

#include <gtest/gtest.h>

#include "story/story_commands.h"

namespace game {
namespace {

// One mistake a case, told at its line and column with its block and what was expected.
struct MistakeCase {
    const char* name;
    const char* block;  // the lines of block "Start"; the script also has "Bakery"
    const char* error;  // after "bad.story:"
};
const MistakeCase kMistakeCases[] = {
    {"unclosed_choice", "Which?\n* Open it",
     "5:1: block \"Start\": unclosed choice: the option needs -> Block, or lines of its own under it that end with -> Block"},
    {"unclosed_choice_lines", "* Open it\n    Theo: Now.",
     "4:1: block \"Start\": unclosed choice: the option's lines end without -> Block"},
    {"unknown_speaker", "Thoe: Hi.",
     "4:1: block \"Start\": unknown speaker \"Thoe\": the characters of the chapter are Theo, Player; did you mean "
     "\"Theo\"?"},
    {"jump_to_a_missing_block", "Hi.\n-> Bakry",
     "5:4: block \"Start\": there is no block named \"Bakry\"; did you mean \"Bakery\"?"},
    {"bad_expression", "if trust >> 1\n    Hi.",
     "4:11: block \"Start\": bad expression \"trust >> 1\": expected one value or variable after the comparison"},
    {"wrong_indentation", "Hi.\n    Theo: Indented under nothing.",
     "5:5: block \"Start\": wrong indentation: only the lines of an option, an if, elif or else, or an @command's "
     "fields go under a line, indented"},
    {"unknown_command", "@Sya storyText: Hi",
     "4:2: block \"Start\": unknown command \"Sya\"; did you mean \"Say\"? (storyctl commands lists them)"},
    {"wrong_field_type", "Hi.\n@Wait duration: \"long\"",
     "5:7: block \"Start\": duration: expected number, got string"},
    {"not_utf8_text", "Caf\xC3 open.", "4:4: this line is not UTF-8 text; save the file as UTF-8"},
    {"unknown_variable", "set trsut = 1",
     "4:5: block \"Start\": there is no variable \"trsut\"; declare it in the header (var key = value); did you mean "
     "\"trust\"?"},
    {"id_given_twice", "Hi. #4\nTheo: Again. #4",
     "5:1: block \"Start\": the id #4 is already given on line 4; ids must be unique (storyctl ids gives a line "
     "without ids new ones)"},
    {"more_ids_than_commands", "Hi. #4,5", "4:5: the line names 2 ids but makes 1 command; remove the extra ones"},
    {"ids_range_downwards", "Hi. #9-3",
     "4:5: block \"Start\": #9-3: a range of ids runs upwards and names fewer than 1000 ids"},
};
class MalformedScripts : public testing::TestWithParam<MistakeCase> {};
TEST_P(MalformedScripts, GiveOneClearErrorAtTheLine) {
    const std::string script =
        std::string("characters: Theo, Player\nvar trust = 0\n== Start\n") + GetParam().block + "\n== Bakery\nHi.\n";
    const auto result = flowchart::script::ReadStoryScript(script, "bad.story", game::StoryCommandRegistry());
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.errors, std::vector<std::string>{std::string("bad.story:") + GetParam().error});
}
INSTANTIATE_TEST_SUITE_P(Cases, MalformedScripts, testing::ValuesIn(kMistakeCases),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(StoryScript, EveryMistakeOfAFileIsListed) {
    const auto result = flowchart::script::ReadStoryScript(
        "characters: Theo\n== Start\nMia: Hi.\n-> Nowhere\nwait soon\n", "bad.story", game::StoryCommandRegistry());
    ASSERT_EQ(result.errors.size(), 3u) << testing::PrintToString(result.errors);
    EXPECT_NE(result.errors[0].find("bad.story:3:1:"), std::string::npos);
    EXPECT_NE(result.errors[1].find("bad.story:5:6:"), std::string::npos);
    EXPECT_NE(result.errors[2].find("bad.story:4:4:"), std::string::npos);  // the loader's, after the script's own
}

}  // namespace
}  // namespace game
