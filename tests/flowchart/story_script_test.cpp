// The story script: what its lines compile to, and round trips through the chapter JSON (the
// fixture of every line form and the shipped chapters).
#include "flowchart/story_script_compiler.h"

#include <filesystem>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/files.h"
#include "flowchart/story_script_decompiler.h"

namespace story_test {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using flowchart::script::CompileScript;
using flowchart::script::DecompileChapter;

// The script without comments, blank lines and trailing spaces: its layout.
std::string Layout(const std::string& script) {
    // Indentation survives, since it carries the nesting of options and conditions. For example "
    // Hi.  \r" becomes "    Hi.", while "  // note" disappears.
    std::istringstream in(script);
    std::string line, out;
    while (std::getline(in, line)) {
        while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
        const std::size_t first = line.find_first_not_of(' ');
        // Only a line that begins with "//" after its spaces counts as a comment; one that follows
        // other text on a line is kept and compared.
        if (first == std::string::npos || line.compare(first, 2, "//") == 0) continue;
        // Every kept line gets a newline, so a missing one at the end of the file makes no
        // difference.
        out += line + "\n";
    }
    return out;
}

// A file that cannot be read records a failure but does not stop the test; the caller goes on with
// an empty string.
std::string Read(const fs::path& file) {
    const auto text = engine::ReadText(file);
    EXPECT_TRUE(text) << file;
    return text.value_or("");
}

// JSON -> script -> JSON gives the same document, field for field, and the script compiles
// back to a script equal to the one given up to layout.
void ExpectRoundTrips(const std::string& script, const std::string& name) {
    const auto compiled = CompileScript(script, name);
    // A fatal assertion leaves only this helper, not the test that called it, so a loop over
    // chapters still checks the remaining files.
    ASSERT_TRUE(compiled.Ok()) << testing::PrintToString(compiled.errors);
    const auto written = DecompileChapter(compiled.document, name);
    ASSERT_TRUE(written.Ok()) << testing::PrintToString(written.errors);
    EXPECT_EQ(Layout(written.script), Layout(script)) << name;
    const auto again = CompileScript(written.script, name);
    ASSERT_TRUE(again.Ok()) << testing::PrintToString(again.errors);
    // The conversion from the ordered type to plain json sorts the keys, so the order of an
    // object's fields is ignored while the order of blocks and commands still counts.
    EXPECT_EQ(nlohmann::json(again.document), nlohmann::json(compiled.document)) << name;
}

TEST(StoryScript, TheFixtureOfEveryLineFormRoundTrips) {
    ExpectRoundTrips(Read(fs::path(STORY_TEST_DATA) / "script" / "every_form.story"), "every_form.story");
}

// A shipped chapter's script reads back as itself; a chapter still in JSON is written as a script
// that compiles back to the same document.
TEST(StoryScript, EveryShippedChapterRoundTrips) {
    // Holds file names without extension, so a chapter present both as .story and as .json is
    // counted once.
    std::set<std::string> chapters;
    for (const auto& entry : fs::directory_iterator(fs::path(STORY_SOURCE_DIR) / "content" / "chapters")) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() == ".story") {
            ExpectRoundTrips(Read(entry.path()), name);
        } else if (entry.path().extension() == ".json") {
            // Starts from the document, as there is no script to compare a layout with: the
            // chapter is written as a script, compiled, and must equal the parsed file.
            const Json chapter = Json::parse(Read(entry.path()));
            const auto written = DecompileChapter(chapter, name);
            ASSERT_TRUE(written.Ok()) << testing::PrintToString(written.errors);
            const auto back = CompileScript(written.script, name);
            ASSERT_TRUE(back.Ok()) << testing::PrintToString(back.errors);
            EXPECT_EQ(nlohmann::json(back.document), nlohmann::json(chapter)) << name;
        } else {
            // Skips other files before the insert below, so they do not add to the chapter count.
            continue;
        }
        chapters.insert(entry.path().stem().string());
    }
    // Without this count an empty folder would pass, since the loop would check nothing. It has to
    // change whenever a chapter is added or removed.
    EXPECT_EQ(chapters.size(), 6u);
}

// The guide's example script is the guide's example JSON chapter.
TEST(StoryScript, TheGuidesExampleScriptIsTheExampleChapter) {
    // The script must survive the round trip and also match the JSON example beside it, so an edit
    // to either example has to be carried over to the other.
    const fs::path docs = fs::path(STORY_SOURCE_DIR) / "docs" / "examples";
    const std::string script = Read(docs / "story" / "S1B1C1.story");
    ExpectRoundTrips(script, "S1B1C1.story");
    const auto compiled = CompileScript(script, "S1B1C1.story");
    EXPECT_EQ(nlohmann::json(compiled.document),
              nlohmann::json::parse(Read(docs / "content" / "chapters" / "S1B1C1.json")));
}

// What lines compile to: the commands of the script's first block.
struct LinesCase {
    const char* name;
    // Placed as they stand under the "== Start" header, so line breaks and indentation inside the
    // string are part of the script.
    const char* lines;
    // Holds the whole expected list, including fields the compiler fills in, such as `artButton`
    // on a Menu.
    const char* commands;  // JSON list
};
// The rows also pin what is left out: a plain `set told = true` has no `setOperator`, while `set
// trust = trust + 2` turns into Add with 2. Choosing story_bg_b first hides a and c, then shows b.
// An if chain gets its End when the indented lines are over, so "elsewhere, rain." closes the
// chain and is narration, although it starts with "else".
const LinesCase kLinesCases[] = {
    {"narration_and_dialogue", "Rain.\nTheo: Hi, {$playerName}.\n\\Theo: narration after all",
     R"([{"type":"Say","storyText":"Rain."},{"type":"Say","character":"Theo","storyText":"Hi, {$playerName}."},
         {"type":"Say","storyText":"Theo: narration after all"}])"},
    {"expression_shows_the_portrait_first", "Theo (grin): Ha.\nPlayer (happy): Ha!",
     R"([{"type":"Portrait","character":"Theo","portrait":"char_theo_grin","display":"Show"},
         {"type":"Say","character":"Theo","storyText":"Ha."},
         {"type":"Portrait","character":"Player","portrait":"face_tone1_happy","display":"Show"},
         {"type":"Say","character":"Player","storyText":"Ha!"}])"},
    {"question_stays_with_its_options", "What now?\n* Go -> Next\n* [5 gems] Pay -> Next",
     R"([{"type":"Say","storyText":"What now?","waitForClick":false,"fadeWhenDone":false},
         {"type":"Menu","text":"Go","targetBlock":"Next","artButton":"OptionTemplate"},
         {"type":"Menu","text":"Pay","targetBlock":"Next","artButton":"PremiumOptionTemplate","isPremium":true,"premiumValue":5}])"},
    {"conditional_option", "* {trust > 1} Ask -> Next",
     R"([{"type":"If","variable":"trust","compareOperator":">","value":1},
         {"type":"Menu","text":"Ask","targetBlock":"Next","artButton":"OptionTemplate"},{"type":"End"}])"},
    {"option_with_its_own_lines", "* Wait\n    Theo: Fine.\n    -> Next",
     R"([{"type":"Menu","text":"Wait","targetBlock":"Start.1","artButton":"OptionTemplate"}])"},
    {"if_chain_and_one_line_condition", "if trust >= 2\n    Hi.\nelif told == true\nelse\n    Bye.\n{trust < 0} Boo.",
     R"([{"type":"If","variable":"trust","compareOperator":">=","value":2},{"type":"Say","storyText":"Hi."},
         {"type":"ElseIf","variable":"told","compareOperator":"==","value":true},{"type":"Else"},
         {"type":"Say","storyText":"Bye."},{"type":"End"},
         {"type":"If","variable":"trust","compareOperator":"<","value":0},{"type":"Say","storyText":"Boo."},{"type":"End"}])"},
    {"set_forms", "set trust = trust + 2\nset trust -= 1\nset told = true\nset trust = other\nset name = \"Al\"",
     R"([{"type":"SetVariable","variable":"trust","setOperator":"Add","value":2},
         {"type":"SetVariable","variable":"trust","setOperator":"Subtract","value":1},
         {"type":"SetVariable","variable":"told","value":true},
         {"type":"SetVariable","variable":"trust","valueVariable":"other"},
         {"type":"SetVariable","variable":"name","value":"Al"}])"},
    {"background_hides_the_others_in_header_order", "background story_bg_b",
     R"([{"type":"SetActive","targetGameObject":"story_bg_a","activeState":false},
         {"type":"SetActive","targetGameObject":"story_bg_c","activeState":false},
         {"type":"SetActive","targetGameObject":"story_bg_b","activeState":true}])"},
    {"words_and_tags_that_only_look_like_lines", "if told == true\n    Hi.\nelsewhere, rain.\n{i}A whisper.{/i}",
     R"([{"type":"If","variable":"told","compareOperator":"==","value":true},{"type":"Say","storyText":"Hi."},
         {"type":"End"},{"type":"Say","storyText":"elsewhere, rain."},{"type":"Say","storyText":"{i}A whisper.{/i}"}])"},
    {"numbers_keep_their_kind", "music 2 once fade 1.0 at 3\n@Wait duration: 1.5 itemId: 4",
     R"([{"type":"PlayAndSaveMusic","musicIndex":2,"loop":false,"fadeDuration":1.0,"atTime":3},
         {"type":"Wait","duration":1.5,"itemId":4}])"},
};
class ScriptLines : public testing::TestWithParam<LinesCase> {};
TEST_P(ScriptLines, CompileToTheseCommands) {
    // Wraps the row in the header it relies on: the two speakers, the three backgrounds in the
    // order the background row expects, and an empty Next block as the target of its jumps.
    const std::string script = std::string("characters: Theo, Player\nbackgrounds: story_bg_a, story_bg_b, story_bg_c\n"
                                           "== Start\n") +
                               GetParam().lines + "\n== Next\n";
    const auto compiled = CompileScript(script, "t.story");
    ASSERT_TRUE(compiled.Ok()) << testing::PrintToString(compiled.errors);
    // Block 0 is Start. Blocks made from an option's own lines come after it and are not looked at
    // here; the test below covers them.
    EXPECT_EQ(nlohmann::json(compiled.document["blocks"][0]["commands"]), nlohmann::json::parse(GetParam().commands));
}
INSTANTIATE_TEST_SUITE_P(Cases, ScriptLines, testing::ValuesIn(kLinesCases),
                         [](const auto& i) { return std::string(i.param.name); });

// The three blocks are Start, the generated Start.1 and Next. The indented jump turns into a Call
// at the end of Start.1, so choosing the option still leads on to Next.
TEST(StoryScript, AnOptionsOwnLinesBecomeABlockThatEndsInItsJump) {
    const auto compiled = CompileScript("characters: Theo\n== Start\n* Wait\n    Theo: Fine.\n    -> Next\n== Next\n", "t");
    ASSERT_TRUE(compiled.Ok()) << testing::PrintToString(compiled.errors);
    const auto& blocks = compiled.document["blocks"];
    // Stops the test before blocks[1] is read if the count is wrong.
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(blocks[1]["name"], "Start.1");  // right after its block, before the next one
    EXPECT_EQ(nlohmann::json(blocks[1]["commands"]), nlohmann::json::parse(R"([
        {"type":"Say","character":"Theo","storyText":"Fine."},{"type":"Call","targetBlock":"Next"}])"));
}

// A command the line forms cannot hold whole is written in the generic form, so no field is lost.
TEST(StoryScript, ADocumentWithFieldsNoLineFormHoldsKeepsThemAll) {
    // Each command differs a little from what a short line compiles to: spaces around the text, a
    // question with no options after it, an explicit `callMode`, a spelled-out "Set" that a plain
    // set line leaves out, a portrait not named after its character, `hideIfVisited`, and an If
    // without `compareOperator`. Shortening any of these to the plain line form would lose or
    // change a field.
    const Json chapter = Json::parse(R"({"blocks":[{"name":"Start","commands":[
        {"type":"Say","storyText":"  padded  "},
        {"type":"Say","storyText":"Asked","waitForClick":false,"fadeWhenDone":false},
        {"type":"Call","targetBlock":"Start","callMode":"Stop"},
        {"type":"SetVariable","variable":"x","setOperator":"Set","value":1},
        {"type":"Portrait","character":"Theo","portrait":"other_sprite","display":"Show"},
        {"type":"Menu","text":"Go","targetBlock":"Start","artButton":"OptionTemplate","hideIfVisited":true},
        {"type":"PlaySound","soundClip":"sfx","waitUntilFinished":false},
        {"type":"If","variable":"x","value":1},{"type":"End"}]}]})");
    const auto written = DecompileChapter(chapter, "c.json");
    ASSERT_TRUE(written.Ok()) << testing::PrintToString(written.errors);
    const auto back = CompileScript(written.script, "c.story");
    ASSERT_TRUE(back.Ok()) << testing::PrintToString(back.errors) << written.script;
    // Prints the written script on a mismatch, which shows the form chosen for each command.
    EXPECT_EQ(nlohmann::json(back.document), nlohmann::json(chapter)) << written.script;
}

// The space in "Two words" is enough to refuse the document. Comparing the whole list pins both
// the wording and that this is the sole error; the message opens with the name passed in, followed
// by the JSON path of the offending value.
TEST(StoryScript, ADocumentNoScriptCanHoldIsRefusedWithItsPath) {
    const auto written = DecompileChapter(Json::parse(R"({"blocks":[{"name":"Two words","commands":[]}]})"), "c.json");
    EXPECT_FALSE(written.Ok());
    EXPECT_EQ(written.errors, std::vector<std::string>{"c.json: /blocks/0/name: a script's block name is one word"});
}

}  // namespace
}  // namespace story_test
