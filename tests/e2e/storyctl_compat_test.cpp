// storyctl as an author runs it around a content update: compat tells, on the shipped content
// against an edited copy, which save positions are gone and where each resumes, the new chapter,
// the variable whose type changed and the wardrobe item gone, and with a player's data folder
// what happens to that player's own saves; ids gives a line an author added the next free id and
// check refuses an id given twice.
#include <stdlib.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/files.h"
#include "flowchart/block.h"
#include "flowchart/story_script_loader.h"
#include "story/story_commands.h"
#include "support/child_process.h"

namespace {

namespace fs = std::filesystem;
using testing_support::RunCommand;

// Changes the first match and leaves later ones alone. If the text is not found, the test fails
// naming what was looked for and the string stays as it was, so an edit that no longer fits the
// shipped chapter shows up here and not as a puzzling difference in storyctl's output.
void ReplaceOnce(std::string& text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

// Keeps the two sides of an update apart: STORY_CONTENT_DIR is the old content and is only read,
// edited_ is a full copy that a test changes into the new one. Scripts and player data also go
// under root_, so TearDown clears them with it.
class StoryctlCompat : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::path(testing::TempDir()) / "storyctl-compat-XXXXXX").string();
        // mkdtemp writes the real name over the X's in the buffer it is given, so it needs a
        // string it may change, and root_ can be taken from it only after the call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        edited_ = root_ / "content";
        fs::copy(STORY_CONTENT_DIR, edited_, fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(root_); }

    std::string Storyctl(const std::string& arguments) const { return std::string(STORYCTL_PATH) + " " + arguments; }
    // Single quotes keep a path with spaces one argument when the shell splits the command.
    std::string Quoted(const fs::path& path) const { return "'" + path.string() + "'"; }

    // The update: in chapter 1 a line before and after the "Sketch" save point, its block renamed,
    // the "Customers" save point gone and litTheLamp made a number; a seventh chapter; hair 5 gone.
    void EditContent() {
        const fs::path chapter = edited_ / "chapters" / "S1B1C1.story";
        std::string text = engine::ReadText(chapter).value_or("");
        // The two added lines carry no id while the save point keeps #2, so its place in the
        // chapter moves but its id does not. The expected table therefore does not list "Sketch"
        // as gone.
        ReplaceOnce(text, "save Sketch #2\n", "The oven door creaks.\nsave Sketch #2\nThe kitchen clock ticks.\n");
        // The block changes its name but keeps #288, and the jumps to it must follow, or they
        // would point at a block that no longer exists.
        ReplaceOnce(text, "== Sketch #288", "== Letter #288");
        // Each pass searches again from the start and ends when no jump is left; the new text does
        // not contain the old, so the loop finishes. The pattern is 10 characters with its
        // trailing space, which spares names that merely begin with "Sketch".
        for (std::size_t at; (at = text.find("-> Sketch ")) != std::string::npos;) text.replace(at, 10, "-> Letter ");
        // Only the save point goes; the rest of its block stays in the chapter.
        ReplaceOnce(text, "save Customers #4\n", "");
        ReplaceOnce(text, "var litTheLamp = false", "var litTheLamp = 0");
        ASSERT_TRUE(engine::WriteText(chapter, text));

        const fs::path catalogFile = edited_ / "catalog.json";
        // The ordered JSON type keeps the keys in the order of the file, so the rewritten
        // catalogue keeps its layout of fields.
        auto catalog = nlohmann::ordered_json::parse(engine::ReadText(catalogFile).value_or("{}"));
        auto& chapters = catalog["_stories"][0]["_books"][0]["_chapters"];
        // A copy, not a reference: the last chapter stays as it is, and the new entry inherits the
        // fields not set below.
        auto seven = chapters.back();
        seven["_chapterName"] = "Chapter 7: The Second Letter";
        seven["_sceneName"] = "S1B1C7";
        seven["_flowchartSaveKey"] = "S1B1C7_save";
        chapters.push_back(seven);
        ASSERT_TRUE(engine::WriteText(catalogFile, catalog.dump(4)));
        ASSERT_TRUE(engine::WriteText(edited_ / "chapters" / "S1B1C7.story",
                                      "characters: Theo\n== Start #3\nsave Start start #1\nTheo: Again? #2\n"));

        const fs::path appearanceFile = edited_ / "appearance.json";
        auto appearance = nlohmann::ordered_json::parse(engine::ReadText(appearanceFile).value_or("{}"));
        auto& hair = appearance["PlayerCustomizationSO"]["_playerHairSO"];
        // Looks for the item by its _hairIndex, not its place in the list. Erasing invalidates the
        // iterator, so the loop must stop right there.
        for (auto it = hair.begin(); it != hair.end(); ++it)
            if ((*it)["_hairIndex"] == 5) {
                hair.erase(it);
                break;
            }
        ASSERT_TRUE(engine::WriteText(appearanceFile, appearance.dump(4)));
    }

    fs::path root_, edited_;
};

TEST_F(StoryctlCompat, TellsWhatAnUpdateDoesToSavesAndToOnePlayersOwn) {
    EditContent();
    const auto table = RunCommand(Storyctl("compat " + Quoted(STORY_CONTENT_DIR) + " " + Quoted(edited_) + " 2>&1"));
    EXPECT_EQ(table.code, 0) << table.output;
    // The whole output is compared, with the error stream merged in, so an extra warning or a
    // wrongly reported position fails too. The lost position is named as the old content had it,
    // while its fallback is shown in the renamed block "Letter". Such losses are told, not treated
    // as errors: the exit code is 0.
    EXPECT_EQ(table.output,
              "Chapters\n"
              "  S1B1C7  new: Chapter 7: The Second Letter (after a complete chapter 6 of its book it is playable)\n"
              "Save positions that the update no longer has\n"
              "  S1B1C1  'Customers' (#4, block Customers) -> falls back to the earlier save point 'Sketch' (#2, block "
              "Letter)\n"
              "Variables that changed type\n"
              "  S1B1C1  litTheLamp: Boolean -> Integer (a saved value of the old type is skipped; the chapter's own "
              "value stands)\n"
              "Wardrobe items that vanished\n"
              "  hair 5\n");

    // A player who stopped at "Customers" after paying for the photograph.
    const fs::path data = root_ / "data";
    const fs::path script = root_ / "to-customers.play";
    std::ofstream(script) << "advance 3\ntap READ\nadvance 1\ntap PLAY\nadvance 4\n"
                             "tap-until CHOOSE TONE\ntap CHOOSE TONE\nadvance 1\ntap CHOOSE HAIR\nadvance 1\n"
                             "tap CHOOSE OUTFIT\nadvance 1\ntap THAT'S ME\nadvance 1\ntype Robin\nsubmit\nadvance 1\n"
                             "tap-until Open it right away\ntap Open it right away\nadvance 1.5\n"
                             "tap-until Look closer\ntap Look closer\nadvance 1.5\n"
                             "tap-until By nine the rain has eased\ntap-screen\nadvance 2\n";
    // Played without --content, on the chapters as they were before the edit. The slot it leaves
    // therefore stands at "Customers" and holds litTheLamp as a Boolean, the two things the update
    // breaks for this player.
    const auto played = RunCommand(Storyctl("play --data-dir " + Quoted(data) + " --script " + Quoted(script) + " 2>&1"));
    ASSERT_EQ(played.code, 0) << played.output;
    const auto player = RunCommand(Storyctl("compat " + Quoted(STORY_CONTENT_DIR) + " " + Quoted(edited_) +
                                            " --data-dir " + Quoted(data) + " 2>&1"));
    EXPECT_EQ(player.code, 0) << player.output;
    // With a data folder the report gains a last section; only that is compared here, as the table
    // before it was checked above.
    const std::string own = player.output.substr(player.output.find("This player's saves"));
    EXPECT_EQ(own, "This player's saves (" + data.string() + ")\n"
                   "  progress  S1B1C1  Resume\n"
                   "  progress  S1B1C2  Locked\n"
                   "  progress  S1B1C3  Locked\n"
                   "  progress  S1B1C4  Locked\n"
                   "  progress  S1B1C5  Locked\n"
                   "  progress  S1B1C6  Locked\n"
                   "  progress  S1B1C7  Locked (not in the progress file: it follows the chapter before it)\n"
                   "  slot  S1B1C1_save  at 'Customers' (#4, block Customers): falls back to the earlier save point "
                   "'Sketch' (#2, block Letter)\n"
                   "  slot  S1B1C1_save  variable litTheLamp saved as Boolean, now Integer: its saved value is "
                   "skipped\n");
}

TEST_F(StoryctlCompat, IdsGivesAnAddedLineTheNextIdAndCheckRefusesAnIdGivenTwice) {
    const fs::path chapter = edited_ / "chapters" / "S1B1C2.story";
    std::string text = engine::ReadText(chapter).value_or("");
    // The untouched text, from which the expected file is built below, so the comparison also
    // shows that ids --write changed nothing but the added line.
    const std::string kept = text;
    ReplaceOnce(text, "save Start start #1\n", "save Start start #1\nA line the author added.\n");
    ASSERT_TRUE(engine::WriteText(chapter, text));

    // Without --write the command only reports, and a missing id still exits 0. Here the chapter
    // is named by its scene within a content folder, further down by the path of its file.
    const auto told = RunCommand(Storyctl("ids S1B1C2 --content " + Quoted(edited_) + " 2>&1"));
    EXPECT_EQ(told.code, 0) << told.output;
    EXPECT_NE(told.output.find("1 id missing"), std::string::npos) << told.output;
    EXPECT_EQ(engine::ReadText(chapter), text);  // only told, nothing written

    const auto written = RunCommand(Storyctl("ids " + Quoted(chapter) + " --write 2>&1"));
    EXPECT_EQ(written.code, 0) << written.output;
    std::string want = kept;
    ReplaceOnce(want, "save Start start #1\n", "save Start start #1\nA line the author added. #244\n");  // one past the highest
    EXPECT_EQ(engine::ReadText(chapter), want);

    ReplaceOnce(want, "A line the author added. #244", "A line the author added. #3");  // #3 is a save point's
    ASSERT_TRUE(engine::WriteText(chapter, want));
    const auto check = RunCommand(Storyctl("check --content " + Quoted(edited_) + " 2>&1"));
    EXPECT_EQ(check.code, 1) << check.output;
    EXPECT_NE(check.output.find("the id #3 is already given on line"), std::string::npos) << check.output;
}

// The ids storyctl ids gives a script are the ones the loader numbers the same script with when it
// has none (every command in block order, an option's own block after its block's commands, then
// the blocks), so giving a chapter its ids changes no save or localisation key.
TEST_F(StoryctlCompat, IdsAreTheOnesTheLoaderNumbersTheChapterWith) {
    // Mixes the shapes that make numbering hard: commands nested under if and else, an option with
    // a condition and a jump, and an option with lines of its own. Only the two save points come
    // with an id.
    const std::string text = "characters: Theo\nbackgrounds: story_bg_a, story_bg_b\nvar trust = 0\n"
                             "== Start\nsave Start start #1\nbackground story_bg_b\nTheo (grin): Hi.\n"
                             "if trust > 1\n    Theo: Friends.\nelse\n    Hm.\n"
                             "* {trust > 0} Ask -> Next\n* Wait\n    Theo: Fine.\n    -> Next\n"
                             "@Wait duration: 1\n-> Next\n== Next\nsave Next #2\nThe end.\n";
    const fs::path script = root_ / "chapter.story";
    ASSERT_TRUE(engine::WriteText(script, text));
    const auto written = RunCommand(Storyctl("ids " + Quoted(script) + " --write 2>&1"));
    ASSERT_EQ(written.code, 0) << written.output;
    const std::string withIds = engine::ReadText(script).value_or("");
    const auto registry = game::StoryCommandRegistry();
    const auto without = flowchart::script::ReadStoryScript(text, "without.story", registry);
    const auto with = flowchart::script::ReadStoryScript(withIds, "with.story", registry);
    // Both readings must have succeeded before their blocks are compared.
    ASSERT_TRUE(without.ok && with.ok) << testing::PrintToString(without.errors) << testing::PrintToString(with.errors)
                                       << withIds;
    // The sizes are asserted, not just expected, because the loops below use one index for both
    // chapters and would otherwise run past the shorter one. The command counts are asserted for
    // the same reason.
    ASSERT_EQ(without.content.blocks.size(), with.content.blocks.size());
    for (std::size_t b = 0; b < with.content.blocks.size(); ++b) {
        const auto& one = *without.content.blocks[b];
        const auto& other = *with.content.blocks[b];
        EXPECT_EQ(one.ItemId(), other.ItemId()) << other.Name();
        ASSERT_EQ(one.CommandCount(), other.CommandCount()) << other.Name();
        for (int c = 0; c < other.CommandCount(); ++c)
            EXPECT_EQ(one.CommandAt(c)->ItemId(), other.CommandAt(c)->ItemId()) << other.Name() << " " << c;
    }
    // A second run finds nothing to number and must leave the file exactly as the first wrote it.
    const auto again = RunCommand(Storyctl("ids " + Quoted(script) + " --write 2>&1"));
    EXPECT_NE(again.output.find("every command and block has its id"), std::string::npos) << again.output;
    EXPECT_EQ(engine::ReadText(script), withIds);
}

}  // namespace
