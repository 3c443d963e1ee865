// Variable substitution: values in texts, and values that look like tags staying plain text.
#include "flowchart/substitution.h"

#include <string>

#include <gtest/gtest.h>

#include "flowchart/text_tokens.h"
#include "story_fixture.h"

namespace story_test {
namespace {

using flowchart::kLiteralBrace;
using flowchart::UnescapeLiteral;
using flowchart::VariableType;

TEST_F(StoryTest, SubstitutesValuesOfEveryKindAndLeavesUnknownKeys) {
    Boot();
    flowchart->AddVariable("name", VariableType::String, std::string("Mira"));
    flowchart->AddVariable("gems", VariableType::Integer, 12);
    flowchart->AddVariable("ratio", VariableType::Float, 0.1f);
    flowchart->AddVariable("met", VariableType::Boolean, true);
    const std::pair<const char*, const char*> kTexts[] = {
        {"Hi {$name}!", "Hi Mira!"},
        {"{$gems} gems, {$ratio}, {$met}", "12 gems, 0.1, true"},
        {"{$name}{$name}", "MiraMira"},
        {"{$unknown} stays", "{$unknown} stays"},
        {"{b}{$name}{/b} keeps the author's tags", "{b}Mira{/b} keeps the author's tags"},
        {"unclosed {$name", "unclosed {$name"},
        {"no variables at all", "no variables at all"},
    };
    for (const auto& [text, want] : kTexts) EXPECT_EQ(flowchart->SubstituteVariables(text), want) << text;
}

// The say command writes a line it is told is plain words as one token, unread: the answer must
// be exactly whether the substituted text holds a brace or an escaped one.
TEST_F(StoryTest, SubstitutionTellsWhetherItsTextIsPlainWords) {
    Boot();
    flowchart->AddVariable("name", VariableType::String, std::string("Mira"));
    flowchart->AddVariable("gems", VariableType::Integer, 12);
    flowchart->AddVariable("tag", VariableType::String, std::string("{w=60}"));
    flowchart->AddVariable("private", VariableType::String, std::string("\xEE\x80\x81"));
    const char* kTexts[] = {
        "",
        "no variables at all",
        "Hi {$name}, {$gems} gems",
        "{$name}",
        "{b}Hi{/b} {$name}",
        "{$unknown} stays",
        "unclosed {$name",
        "a last brace {",
        "{",
        "{$name}{",
        "named {$tag}",
        "a value of the private area {$private}",
        "the private area \xEE\x80\x81 in the text",
        "{$name {$gems}",
    };
    std::string out;
    for (const char* text : kTexts) {
        const bool plain = flowchart->SubstituteVariablesInto(out, text);
        EXPECT_EQ(plain, flowchart::IsPlainWords(out)) << text;
        EXPECT_EQ(out, flowchart->SubstituteVariables(text)) << text;
    }
}

// A player named "{w=60}" must not stall the writer: the value reaches the text with no '{' a
// tag parser could read, and comes back intact when shown.
TEST_F(StoryTest, ASubstitutedValueIsNeverATag) {
    Boot();
    auto& name = flowchart->AddVariable("playerName", VariableType::String, std::string("{w=60}"));
    flowchart->AddVariable("other", VariableType::String, std::string("secret"));
    const std::string out = flowchart->SubstituteVariables("{b}Hi{/b} {$playerName}!");
    EXPECT_EQ(out, "{b}Hi{/b} " + std::string(kLiteralBrace) + "w=60}!");
    EXPECT_EQ(UnescapeLiteral(out), "{b}Hi{/b} {w=60}!");

    // Nor is it rich-text markup for the texts that show it: its '<' is shown as a look-alike.
    name.SetValue(std::string("<size=300>Big</size>"));
    const std::string angled = UnescapeLiteral(flowchart->SubstituteVariables("<b>Hi</b> {$playerName}"));
    EXPECT_EQ(angled, "<b>Hi</b> " + std::string(flowchart::kLiteralAngle) + "size=300>Big" +
                          std::string(flowchart::kLiteralAngle) + "/size>");

    // A value that holds a substitution is not substituted again, even by a second pass.
    name.SetValue(std::string("{$other}"));
    const std::string once = flowchart->SubstituteVariables("Hi {$playerName}");
    EXPECT_EQ(flowchart->SubstituteVariables(once), once);
    EXPECT_EQ(UnescapeLiteral(once), "Hi {$other}");
}

TEST_F(StoryTest, SubstitutionSeesPublicVariablesOfOtherFlowcharts) {
    Boot();
    auto& other = engine->Scenes().ActiveScene()->CreateObject("Book").AddComponent<flowchart::Flowchart>();
    other.AddVariable("shared", VariableType::String, std::string("yes"), flowchart::VariableScope::Public);
    other.AddVariable("hidden", VariableType::String, std::string("no"));
    EXPECT_EQ(flowchart->SubstituteVariables("{$shared} {$hidden}"), "yes {$hidden}");
}

}  // namespace
}  // namespace story_test
