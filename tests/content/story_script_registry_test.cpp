// Every command type the game registers goes through a story script and back unchanged, with
// every field at its default and with no field at all: the script never lags behind the registry.
#include "flowchart/story_script_compiler.h"

#include <gtest/gtest.h>

#include "flowchart/story_script_decompiler.h"
#include "story/story_commands.h"

namespace game {
namespace {

using Json = nlohmann::ordered_json;

// Builds a chapter out of the registry itself, so a newly registered type is covered without
// touching this test.
TEST(StoryScriptRegistry, EveryRegisteredCommandAndHandlerRoundTrips) {
    const flowchart::CommandRegistry registry = StoryCommandRegistry();
    Json full = Json::array(), bare = Json::array();
    for (const std::string& type : registry.CommandTypeNames()) {
        Json command = Json::object();
        command["type"] = type;
        // The copy is taken here, before the loop below adds the fields, so bare keeps the type
        // alone.
        bare.push_back(command);
        for (const auto& field : registry.FindCommand(type)->describeFields()) command[field.name] = field.defaultValue;
        full.push_back(std::move(command));
    }
    Json blocks = Json::array();
    blocks.push_back({{"name", "Full"}, {"commands", std::move(full)}});
    blocks.push_back({{"name", "Bare"}, {"commands", std::move(bare)}});
    for (const std::string& type : registry.EventHandlerTypeNames()) {
        Json handler = Json::object();
        handler["type"] = type;
        for (const auto& field : registry.FindEventHandler(type)->describeFields()) handler[field.name] = field.defaultValue;
        // Each handler gets a block of its own with no commands, named after its type so that
        // block names stay distinct.
        blocks.push_back({{"name", "On" + type}, {"eventHandler", std::move(handler)}, {"commands", Json::array()}});
    }
    Json chapter = Json::object();
    chapter["blocks"] = std::move(blocks);

    const auto written = flowchart::script::DecompileChapter(chapter, "registry.json");
    ASSERT_TRUE(written.Ok()) << testing::PrintToString(written.errors);
    const auto back = flowchart::script::CompileScript(written.script, "registry.story", registry.CommandTypeNames());
    ASSERT_TRUE(back.Ok()) << testing::PrintToString(back.errors) << written.script;
    // Ordered JSON also compares the order of keys. Converting both sides to plain json leaves
    // field order out, while the order of blocks and commands still counts.
    EXPECT_EQ(nlohmann::json(back.document), nlohmann::json(chapter)) << written.script;
    // Writing the compiled chapter out again must give the same text, so repeated conversions do
    // not drift.
    EXPECT_EQ(flowchart::script::DecompileChapter(back.document, "again").script, written.script);
}

}  // namespace
}  // namespace game
