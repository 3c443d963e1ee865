// storyctl check and graph as an author runs them: the shipped content passes, and a chapter with
// one mistake of each kind gets every mistake reported with its file and JSON path.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/child_process.h"

namespace {

using testing_support::RunCommand;

const std::string kBad = std::string(STORY_TEST_DATA) + "/check_bad";

TEST(StoryctlCheck, TheShippedContentHasNoErrors) {
    auto run = RunCommand(std::string(STORYCTL_PATH) + " check");
    EXPECT_EQ(run.code, 0) << run.output;
    EXPECT_NE(run.output.find("chapters checked, no errors"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("error:"), std::string::npos) << run.output;
}

TEST(StoryctlCheck, ReportsEveryKindOfMistakeWithFileAndPathAndExitsOne) {
    auto run = RunCommand(std::string(STORYCTL_PATH) + " check --content '" + kBad + "'");
    EXPECT_EQ(run.code, 1) << run.output;
    const std::string file = kBad + "/chapters/S1B1C1.json: ";
    // Each line names the JSON path, then the block by name and the command by position and type.
    const char* expected[] = {
        // the loader's own
        "/blocks/0/commands/3/colour: block \"Start\", command 3 (Say): Command Say has no field \"colour\"",
        // a menu to nowhere, and one to a block one letter off
        "/blocks/0/commands/7/targetBlock: block \"Start\", command 7 (Menu): there is no block named \"Cellar\"\n",
        "/blocks/0/commands/9/targetBlock: block \"Start\", command 9 (Menu): there is no block named \"Upstair\"; "
        "did you mean \"Upstairs\"?",
        // a missing sound and a missing sprite
        "/blocks/0/commands/4/soundClip: block \"Start\", command 4 (PlaySound): no sound \"sfx_rain\"",
        "/blocks/0/commands/5/portrait: block \"Start\", command 5 (Portrait): no sprite \"char_mira_angry\"",
        // an effect the chapter scene has not, one letter off
        "/blocks/1/commands/0/VFX: block \"Upstairs\", command 0 (PlayVFX): there is no scene object named \"Rian\"; "
        "did you mean \"Rain\"? (the effects are Rain, Snow, Mist, Sparkles, Flash, LampFlare)",
        // an orphan block
        "/blocks/2: block \"Attic\" is never reached",
        // a misspelt speaker, which the player would read as the name
        "/blocks/0/commands/8/character: block \"Start\", command 8 (Say): \"Plyer\" is no character of the chapter "
        "(no portrait sprites char_plyer_* in sprites/): the player would read \"Plyer\" as the speaker's name; "
        "did you mean \"Player\"?",
        // a text naming no variable, which the player would read raw
        "/blocks/0/commands/8/storyText: block \"Start\", command 8 (Say): \"{$playrName}\" names no variable of the "
        "chapter or of its book: the player would read it as written; did you mean \"playerName\"?",
    };
    for (const char* line : expected) EXPECT_NE(run.output.find("error: " + file + line), std::string::npos) << line << "\n" << run.output;
    // A card cover the catalogue names but sprites/ lacks (the card would show the placeholder),
    // and a layer of the appearance catalogue that sprites/ lacks (the player's hair half drawn).
    for (const std::string& line :
         {kBad + "/catalog.json: /_stories/0/_books/0/_chapters/0/_chapterCover: no sprite \"chapter_cover_1\"",
          kBad + "/appearance.json: /PlayerCustomizationSO/_playerHairSO/0/_frontHairImage: no sprite \"hair1_frnt\""})
        EXPECT_NE(run.output.find("error: " + line), std::string::npos) << line << "\n" << run.output;
    // A block reached only through a call back to the start is reached; real names pass.
    EXPECT_EQ(run.output.find("\"Upstairs\" is never reached"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("\"Mira\" is no character"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("hair1_back"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("11 errors in"), std::string::npos) << run.output;
}

// The author's guide links this chapter as the complete example: it must stay a chapter the
// check passes, and it uses the commands the guide explains.
TEST(StoryctlCheck, TheGuidesExampleContentHasNoErrors) {
    const std::string example = std::string(STORY_SOURCE_DIR) + "/docs/examples/content";
    auto run = RunCommand(std::string(STORYCTL_PATH) + " check --content '" + example + "'");
    EXPECT_EQ(run.code, 0) << run.output;
    EXPECT_NE(run.output.find("1 chapter checked, no errors"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("warning:"), std::string::npos) << run.output;
}

TEST(StoryctlGraph, PrintsBlocksCallsAndMenuOptionsAsDot) {
    auto run = RunCommand(std::string(STORYCTL_PATH) + " graph S1B1C1 --content '" + kBad + "'");
    ASSERT_EQ(run.code, 0) << run.output;
    EXPECT_EQ(run.output.rfind("digraph \"S1B1C1\" {", 0), 0u) << run.output;
    for (const char* line : {"\"Start\" [style=bold];", "\"Attic\" [color=grey, fontcolor=grey];",
                             "\"Cellar\" [color=red, fontcolor=red];",
                             "\"Start\" -> \"Upstairs\" [style=dashed, label=\"Look upstairs\"];",
                             "\"Upstairs\" -> \"Start\";"})
        EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
    EXPECT_NE(RunCommand(std::string(STORYCTL_PATH) + " graph S9B9C9").code, 0);
}

// The README's way to look at a chapter's graph: the dot text drawn by Graphviz, which the
// project's install step brings.
TEST(StoryctlGraph, TheShippedChapterDrawsAsSvgThroughGraphviz) {
    if (RunCommand("command -v dot").code != 0) GTEST_SKIP() << "Graphviz's dot is not installed (scripts/install-deps installs it)";
    auto run = RunCommand(std::string(STORYCTL_PATH) + " graph S1B1C1 | dot -Tsvg");
    EXPECT_EQ(run.code, 0) << run.output;
    EXPECT_NE(run.output.find("<svg"), std::string::npos) << run.output.substr(0, 400);
    EXPECT_NE(run.output.find("Bakery"), std::string::npos);
}

// A data folder that cannot hold the game's files stops the run at once, named with the cause.
TEST(StoryctlCommandLine, RefusesADataFolderThatCannotBeWritten) {
    const std::string file = testing::TempDir() + "storyctl-data-is-a-file";
    { FILE* f = std::fopen(file.c_str(), "w"); ASSERT_NE(f, nullptr); std::fclose(f); }
    for (const std::string& folder : {file, file + "/below"}) {
        auto run = RunCommand(std::string(STORYCTL_PATH) + " play --data-dir '" + folder + "' --script '" +
                              STORY_SOURCE_DIR + "/content/demo.play'");
        EXPECT_EQ(run.code, 2) << run.output;
        EXPECT_NE(run.output.find("storyctl: the data folder " + folder), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("Rain drummed"), std::string::npos) << "nothing is played:\n" << run.output;
    }
    std::remove(file.c_str());
}

// An author plays a content folder of their own without rebuilding; a folder without a
// catalogue is refused at once.
TEST(StoryctlCommandLine, PlaysTheContentFolderItIsGiven) {
    const std::string data = testing::TempDir() + "storyctl-play-content";
    const std::string script = testing::TempDir() + "storyctl-play-content.play";
    { FILE* f = std::fopen(script.c_str(), "w"); ASSERT_NE(f, nullptr); std::fputs("advance 3\nexpect-text The Bakery\ntap READ\nadvance 1\nexpect-text Before Dawn\n", f); std::fclose(f); }
    auto run = RunCommand(std::string(STORYCTL_PATH) + " play --content '" + STORY_SOURCE_DIR +
                          "/docs/examples/content' --data-dir '" + data + "' --script '" + script + "'");
    EXPECT_EQ(run.code, 0) << run.output;
    run = RunCommand(std::string(STORYCTL_PATH) + " play --content '" + data + "' --data-dir '" + data + "-2' --script '" +
                     script + "'");
    EXPECT_EQ(run.code, 2) << run.output;
    EXPECT_NE(run.output.find("storyctl: the content folder"), std::string::npos) << run.output;
    std::remove(script.c_str());
}

// A mistyped command line is named as what it is, with the closest valid word, and exits 2.
TEST(StoryctlCommandLine, NamesUnknownSubcommandsAndOptionsWithTheClosestOne) {
    struct Case {
        const char* arguments;
        const char* says;
    };
    const Case cases[] = {
        {"--bogus", "storyctl: unknown option '--bogus': a subcommand comes first (play, check, graph, run, explore, "
                    "commands, compile, decompile)"},
        {"chek", "storyctl: unknown subcommand 'chek'; did you mean 'check'?"},
        {"play --scrpt x --data-dir d", "storyctl play: unknown option '--scrpt'; did you mean '--script'?"},
        {"graph S1B1C1 --contnt=x", "storyctl graph: unknown option '--contnt'; did you mean '--content'?"},
        {"check --zzzzzzzzzz", "storyctl check: unknown option '--zzzzzzzzzz'\n"},
        {"run S1B1C1 --chose cycle", "storyctl run: unknown option '--chose'; did you mean '--choose'?"},
    };
    for (const Case& c : cases) {
        auto run = RunCommand(std::string(STORYCTL_PATH) + " " + c.arguments);
        EXPECT_EQ(run.code, 2) << c.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.arguments << "\n" << run.output;
        EXPECT_EQ(run.output.find("TRACE"), std::string::npos) << run.output;
    }
}

}  // namespace
