// storyctl commands as an author runs it: every command type the game reads is listed with its
// fields, their kinds and defaults, as the game's own registry has them; the author's guide
// writes only types and fields that exist.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "story/story_commands.h"
#include "support/child_process.h"

namespace {

using testing_support::RunCommand;

std::string Storyctl(const std::string& arguments) { return std::string(STORYCTL_PATH) + " " + arguments; }

TEST(StoryctlCommands, ListsEveryRegisteredTypeWithEachField) {
    auto run = RunCommand(Storyctl("commands"));
    ASSERT_EQ(run.code, 0) << run.output;
    const flowchart::CommandRegistry registry = game::StoryCommandRegistry();
    for (const std::string& type : registry.CommandTypeNames()) {
        const std::size_t heading = run.output.find("\n" + type + "\n");
        const std::size_t bare = run.output.find("\n" + type + " (no fields)\n");
        ASSERT_TRUE(heading != std::string::npos || bare != std::string::npos) << type << "\n" << run.output;
        const std::size_t at = heading != std::string::npos ? heading : bare;
        const std::string section = run.output.substr(at, run.output.find("\n\n", at + 1) - at);
        for (const std::string& field : registry.FindCommand(type)->fieldNames)
            EXPECT_NE(section.find("  " + field + " "), std::string::npos) << type << "." << field << "\n" << section;
    }
    for (const std::string& type : registry.EventHandlerTypeNames())
        EXPECT_NE(run.output.find("\n" + type), std::string::npos) << type;
}

// One type: its fields with their kinds and the values they have when content leaves them out,
// nested records (a situational offer) with their own fields.
TEST(StoryctlCommands, ShowsOneTypesFieldsWithKindsAndDefaults) {
    struct Case {
        const char* type;
        std::vector<std::string> lines;  // each a regular expression for one line
    };
    const Case cases[] = {
        {"Say",
         {R"(^Say$)", R"(^  storyText +text, default ""$)", R"(^  character +scene object name, default null$)",
          R"(^  waitForClick +boolean, default true$)", R"(^  showCount +integer, default 1$)"}},
        {"Menu",
         {R"(^  targetBlock +block name, default null$)", R"(^  isPremium +boolean, default false$)",
          R"(^  premiumValue +integer, default 0$)"}},
        {"Portrait", {R"(^  display +one of None \| Show \| Hide \| Replace \| MoveToFront.*, default "None"$)",
                      R"(^  fadeDuration +number, default 0.5$)"}},
        {"PlayAndSaveMusic", {R"(^  musicIndexVar +Integer variable, default null$)", R"(^  fadeDuration +number, default 1.0$)"}},
        {"SaveBookVariables", {R"(^  variableKeysToSave +list of text, default \[\]$)"}},
        {"ShowSituationalCustomisation_Hairs",
         {R"(^  _playerHairData +list of record, default \[\]$)", R"(^    IsPremium +boolean, default false$)",
          R"(^    PremiumValue +integer, default 0$)"}},
        {"MessageReceived", {R"(^  message +text, default ""$)"}},
        {"Else", {R"(^Else \(no fields\)$)"}},
    };
    for (const Case& c : cases) {
        auto run = RunCommand(Storyctl(std::string("commands ") + c.type));
        EXPECT_EQ(run.code, 0) << c.type << "\n" << run.output;
        for (const std::string& line : c.lines)
            EXPECT_TRUE(std::regex_search(run.output, std::regex(line, std::regex::multiline)))
                << c.type << ": no line like " << line << "\n" << run.output;
    }
}

TEST(StoryctlCommands, NamesAnUnknownTypeWithTheClosestOneAndExitsTwo) {
    auto run = RunCommand(Storyctl("commands Sy"));
    EXPECT_EQ(run.code, 2) << run.output;
    EXPECT_NE(run.output.find("storyctl commands: no command type \"Sy\"; did you mean \"Say\"?"), std::string::npos)
        << run.output;
}

// Every command written in the guide's examples is a type the game reads, with only fields the
// type has: a guide that names a renamed or removed field fails here, not in an author's chapter.
TEST(AuthorsGuide, ExamplesUseOnlyRegisteredTypesAndFields) {
    std::ifstream in(std::string(STORY_SOURCE_DIR) + "/docs/flowchart-format.md");
    ASSERT_TRUE(in) << "docs/flowchart-format.md";
    std::stringstream text;
    text << in.rdbuf();
    const flowchart::CommandRegistry registry = game::StoryCommandRegistry();
    const std::regex command(R"(\{"type": "[A-Za-z_]+"[^{}]*(\{[^{}]*\}[^{}]*)*\})");
    int checked = 0;
    const std::string guide = text.str();
    for (auto it = std::sregex_iterator(guide.begin(), guide.end(), command); it != std::sregex_iterator(); ++it) {
        std::string written = it->str();
        // Examples may break a long object over lines.
        const nlohmann::json json = nlohmann::json::parse(written, nullptr, false);
        ASSERT_FALSE(json.is_discarded()) << written;
        const std::string type = json["type"].get<std::string>();
        const auto* command = registry.FindCommand(type);
        const auto* handler = registry.FindEventHandler(type);
        ASSERT_TRUE(command || handler) << "the guide writes an unknown type: " << written;
        for (const auto& [key, value] : json.items()) {
            if (key != "type" && key != "itemId") {
                EXPECT_TRUE(command ? command->HasField(key) : handler->HasField(key))
                    << type << " has no field " << key << ": " << written;
            }
        }
        ++checked;
    }
    EXPECT_GE(checked, 20) << "the guide's examples were not found";
}

}  // namespace
