// Reading flowcharts from content: a chapter that builds and plays, and mistakes reported all
// at once with file, JSON path and problem.
#include "flowchart/flowchart_loader.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/scene.h"
#include "flowchart/call.h"
#include "story_fixture.h"

namespace story_test {
namespace {

// Reads flowcharts from files and inline JSON and checks both outcomes: good content is built,
// linked and played, and bad content is refused with each problem given as source, JSON path and
// message. Reading yields a result holding either content or errors, and needs no engine; loading
// puts that content into a live flowchart only if it was accepted. The last tests cover names of
// scene objects, which are checked through a resolver function handed to the reader.
TEST_F(StoryTest, AChapterFileBuildsAndPlaysFromItsStartHandler) {
    Boot("chapter.json");  // the first frame runs the GameStarted block
    EXPECT_EQ(Transcript(), (std::vector<std::string>{"Welcome, Alex@0.02", "visits: 1@0.02"}));
    EXPECT_EQ(flowchart->LocalizationId(), "chapter_test");
    EXPECT_EQ(flowchart->FindBlock("Start")->description, "The chapter's first block.");
    EXPECT_EQ(flowchart->GetVariable("playerName")->Scope(), flowchart::VariableScope::Public);
    // Objects named in content are resolved in the scene.
    EXPECT_EQ(flowchart->GetVariable("hero")->ObjectValue().GetGameObject(), engine->Find("Story"));
    // Given ids are kept, the others follow the highest given one in file order.
    const auto& start = flowchart->FindBlock("Start")->Commands();
    EXPECT_EQ(start[0]->ItemId(), 10);
    EXPECT_EQ(start[1]->ItemId(), 11);
    // Numbering runs on across blocks instead of restarting: the command at index 4 of Start would
    // have 14, so the first one of Next gets 15.
    EXPECT_EQ(flowchart->FindBlock("Next")->Commands()[0]->ItemId(), 15);
    auto* call = dynamic_cast<flowchart::Call*>(start[4].get());
    ASSERT_NE(call, nullptr);
    // The name written in the file has already been turned into a link to the block itself, in a
    // block other than the one that holds the call.
    EXPECT_EQ(call->targetBlock.block.Get(), flowchart->FindBlock("Next"));
}

TEST(FlowchartLoader, ReportsEveryMistakeWithFileAndPath) {
    // One read must collect all three mistakes, so an author can mend them in one go. The content
    // comes back empty, which keeps a half-read chapter from being played. Comparing the whole
    // list also fixes the order: variables before blocks, then commands by index.
    const auto result = flowchart::ReadFlowchartFile(DataFile("three_errors.json"), TestRegistry());
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.content.blocks.empty());
    const std::string file = DataFile("three_errors.json").string();
    EXPECT_EQ(result.errors, (std::vector<std::string>{
                                 file + ": /variables/0/value: expected a whole number",
                                 file + ": /blocks/0/commands/1/type: unknown command type \"Sya\"",
                                 file + ": /blocks/0/commands/2/targetBlock: there is no block named \"Nowhere\"",
                             }));
}

struct MistakeCase {
    const char* name;
    const char* json;
    const char* want;  // the one error, after "test: "
};

// Each row holds exactly one mistake, and whatever else it needs to be valid, such as the declared
// variable in the If rows; a second mistake would fail the count of errors. In the syntax row the
// text is 12 characters long, so the parser reports column 13, just past the end.
const MistakeCase kMistakes[] = {
    {"syntax", R"({"blocks": [)", "parse error at line 1, column 13"},
    {"unknown_top_level_key", R"({"blokcs": []})", "/blokcs: A flowchart has no field \"blokcs\""},
    {"newer_format", R"({"version": 2, "blocks": []})", "/version: this game reads format version 1"},
    {"unknown_field", R"({"blocks": [{"name": "A", "commands": [{"type": "Wait", "duraton": 1}]}]})",
     "/blocks/0/commands/0/duraton: Command Wait has no field \"duraton\" (its fields: type, itemId, duration)"},
    {"field_of_wrong_type", R"({"blocks": [{"name": "A", "commands": [{"type": "Wait", "duration": "long"}]}]})",
     "/blocks/0/commands/0/duration: expected number, got string"},
    {"bad_enum", R"({"blocks": [{"name": "A", "commands": [{"type": "Call", "targetBlock": "A", "callMode": "Later"}]}]})",
     "/blocks/0/commands/0/callMode: expected one of"},
    {"duplicate_block", R"({"blocks": [{"name": "A"}, {"name": "A"}]})",
     "/blocks/1/name: the block \"A\" is declared twice"},
    {"duplicate_item_id",
     R"({"blocks": [{"name": "A", "commands": [{"type": "Comment", "itemId": 3}, {"type": "Comment", "itemId": 3}]}]})",
     "/blocks/0/commands/1/itemId: item id 3 is used by another command"},
    {"unknown_variable", R"({"blocks": [{"name": "A", "commands": [{"type": "SetVariable", "variable": "x"}]}]})",
     "/blocks/0/commands/0/variable: there is no variable \"x\"; declare it under /variables"},
    {"operator_for_type",
     R"({"variables": [{"key": "b", "type": "Boolean"}],
         "blocks": [{"name": "A", "commands": [{"type": "SetVariable", "variable": "b", "setOperator": "Add", "value": true}]}]})",
     "/blocks/0/commands/0/setOperator: Add does not apply to a Boolean variable"},
    {"compare_with_wrong_type",
     R"({"variables": [{"key": "n", "type": "Integer"}],
         "blocks": [{"name": "A", "commands": [{"type": "If", "variable": "n", "value": "x"}, {"type": "End"}]}]})",
     "/blocks/0/commands/0/value: expected a whole number"},
    {"if_without_end", R"({"variables": [{"key": "n", "type": "Integer"}],
         "blocks": [{"name": "A", "commands": [{"type": "If", "variable": "n", "value": 1}]}]})",
     "/blocks/0/commands/0: If is never closed; add an End after its commands"},
    {"end_without_if", R"({"blocks": [{"name": "A", "commands": [{"type": "End"}]}]})",
     "/blocks/0/commands/0: End closes a section that is not open"},
    {"jump_to_missing_label", R"({"blocks": [{"name": "A", "commands": [{"type": "Jump", "targetLabel": "x"}]}]})",
     "/blocks/0/commands/0/targetLabel: there is no Label with key \"x\" in this block"},
    {"unknown_handler", R"({"blocks": [{"name": "A", "eventHandler": {"type": "OnTap"}}]})",
     "/blocks/0/eventHandler/type: unknown event handler type \"OnTap\""},
    {"duplicate_variable", R"({"variables": [{"key": "v", "type": "String"}, {"key": "v", "type": "Integer"}]})",
     "/variables/1/key: the variable \"v\" is declared twice"},
};

// Based on a plain parameterised test and not on the story fixture, as reading text into a result
// needs neither a scene nor a clock.
class LoaderMistakes : public testing::TestWithParam<MistakeCase> {};

TEST_P(LoaderMistakes, AreReportedAndRefuseTheFlowchart) {
    const auto result = flowchart::ReadFlowchart(GetParam().json, "test", TestRegistry());
    EXPECT_FALSE(result.ok);
    ASSERT_EQ(result.errors.size(), 1u) << testing::PrintToString(result.errors);
    // A result of 0 from rfind with start 0 means "begins with". The table can therefore give only
    // the start of a message, as the bad_enum row does, which stops before the list of allowed
    // values.
    EXPECT_EQ(result.errors[0].rfind(std::string("test: ") + GetParam().want, 0), 0u) << result.errors[0];
}

INSTANTIATE_TEST_SUITE_P(Cases, LoaderMistakes, testing::ValuesIn(kMistakes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoryTest, ARefusedFileLeavesTheFlowchartAsItWasAndLogsEveryProblem) {
    Boot();
    // A marker put in before the load: it is still there afterwards only if the refused file
    // replaced nothing.
    flowchart->AddBlock("Existing");
    // Has to exist before the load, as it collects what is logged while it is alive.
    engine::log::Capture log;
    EXPECT_FALSE(flowchart::LoadFlowchart(*flowchart, DataFile("three_errors.json"), TestRegistry()));
    EXPECT_EQ(log.Count(engine::log::Level::Error), 4u);  // three problems and the refusal
    EXPECT_TRUE(log.Has(engine::log::Level::Error, "the flowchart is refused (3 problems)"));
    EXPECT_NE(flowchart->FindBlock("Existing"), nullptr);
}

TEST(FlowchartLoader, AMissingSceneObjectIsAnErrorWhenAResolverIsGiven) {
    flowchart::LoadOptions options;
    // Finds nothing, whatever the name, like a scene without a door. Reads without a resolver, as
    // in the tests above, get no such check from this option.
    options.findObject = [](std::string_view) -> engine::Object* { return nullptr; };
    const auto result = flowchart::ReadFlowchart(
        R"({"blocks": [{"name": "A", "commands": [{"type": "SetActive", "targetGameObject": "Door"}]}]})", "test",
        TestRegistry(), options);
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_EQ(result.errors[0], "test: /blocks/0/commands/0/targetGameObject: there is no scene object named \"Door\"");
}

// A chapter resolves its names through one walk of the scene; later changes to the tree are seen.
TEST(SceneObjectResolver, FindsWhatADeepSearchFindsAsTheSceneChanges) {
    engine::Engine engine;
    // Two objects share the name "Door". Depth first, the one inside Stage comes before the one at
    // the top level, although the latter is nearer the root, so the order of creation here decides
    // what the first lookup returns.
    engine.Scenes().Register("Scene", [](engine::Scene& scene) {
        scene.CreateObject("Stage").CreateChild("Door");
        scene.CreateObject("Door");
        scene.CreateObject("Lamp");
    });
    engine.Scenes().LoadScene("Scene");
    // The scene and its objects are fetched only after this frame, once the requested load has
    // been carried out.
    engine.Frame(engine::Engine::kStepSeconds);
    engine::Scene& scene = *engine.Scenes().GetScene("Scene");
    // Made once, before the changes below. Every later lookup goes through this same resolver, so
    // a result remembered from an earlier walk would show up as a wrong answer.
    const flowchart::ObjectResolver find = flowchart::SceneObjectResolver(scene);
    engine::GameObject* innerDoor = scene.Find("Stage/Door");
    engine::GameObject* lamp = scene.Find("Lamp");

    EXPECT_EQ(find("Door"), innerDoor);  // the first in depth-first order, as a deep search finds
    EXPECT_EQ(find("Nobody"), nullptr);
    // Created after "Door" and "Nobody" were looked up, so the resolver has to notice an object
    // that was not there before.
    engine::GameObject& late = scene.CreateObject("Late");
    EXPECT_EQ(find("Late"), &late);
    // A rename has two sides: the old name must stop matching, and the new one must lead to the
    // same object.
    lamp->SetName("Torch");
    EXPECT_EQ(find("Lamp"), nullptr);
    EXPECT_EQ(find("Torch"), lamp);
    engine.Destroy(*innerDoor);
    // The destruction is complete after this frame, so innerDoor must not be used from here on.
    engine.Frame(engine::Engine::kStepSeconds);
    // With the inner door gone, the name has to fall to the remaining one at the top level, not to
    // null or to the destroyed object.
    EXPECT_EQ(find("Door"), scene.Find("Door"));
}

}  // namespace
}  // namespace story_test
