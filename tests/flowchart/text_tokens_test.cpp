// The writer's tag language: which texts read as which tokens.
#include "flowchart/text_tokens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace flowchart {
namespace {

// Tokens written compactly: words as 'text', tags as their spelling with parameters.
std::string Describe(const std::vector<TextToken>& tokens) {
    // An empty token list gives an empty string, because a space goes in only before the second
    // and later tokens. Quotes around words keep their own spaces visible, so "{b}Bold{/b} and"
    // reads b 'Bold' /b ' and'.
    std::string out;
    for (const auto& t : tokens) {
        if (!out.empty()) out += ' ';
        if (t.type == TokenType::Words) {
            out += "'" + t.text + "'";
            continue;
        }
        out += std::string(TokenTypeName(t.type));
        // The first parameter follows '=' and later ones ',' with no space added, so {m=A, B}
        // shows as m=A,B only if the tokenizer trimmed the B.
        for (std::size_t i = 0; i < t.params.size(); ++i) out += (i == 0 ? "=" : ",") + t.params[i];
    }
    return out;
}

// The name becomes the end of the test's name, so it must be unique here and hold only letters,
// digits and underscores.
struct TokenCase {
    const char* name;
    const char* text;
    const char* want;
};

// Text that fails as a tag joins the words around it: "{color}x{size}" must give one token, not
// three.
const TokenCase kTokenCases[] = {
    {"plain", "Hello there.", "'Hello there.'"},
    {"empty", "", ""},
    {"styles", "{b}Bold{/b} and {i}it{/i}", "b 'Bold' /b ' and ' i 'it' /i"},
    {"color_and_size", "{color=red}R{/color}{size=40}S{/size}", "color=red 'R' /color size=40 'S' /size"},
    {"hex_color", "{color=#FF8800}x{/color}", "color=#FF8800 'x' /color"},
    {"waits", "a{w}b{w=0.5}c", "'a' w 'b' w=0.5 'c'"},
    {"input_waits", "one{wi}two{wc}three", "'one' wi 'two' wc 'three'"},
    {"clear_exit_message", "{c}x{x}{m=Done}", "c 'x' x m=Done"},
    {"speed", "{s=60}fast{/s}{s}", "s=60 'fast' /s s"},
    {"punctuation", "{p}Yes. No.{/p}{p=0.3}", "p 'Yes. No.' /p p=0.3"},
    {"params_split_and_trimmed", "{m=A, B}", "m=A,B"},
    {"unknown_tag_is_words", "say {hello} now", "'say {hello} now'"},
    {"missing_param_is_words", "{color}x{size}", "'{color}x{size}'"},
    {"bad_param_is_words", "{w=soon}{size=-3}{s=-1}", "'{w=soon}{size=-3}{s=-1}'"},
    {"param_on_plain_tag_is_words", "{b=1}x", "'{b=1}x'"},
    {"tag_names_are_exact", "{B}{W=1}", "'{B}{W=1}'"},
    {"unclosed_brace_is_words", "a {w=1 b", "'a {w=1 b'"},
    {"brace_across_lines_is_words", "{w\n}", "'{w\n}'"},
    {"nested_brace_then_tag", "{{w}", "'{' w"},
    {"line_breaks_stay_in_words", "a\nb{wi}\n", "'a\nb' wi '\n'"},
    {"utf8_words", "Ça va? {b}Très{/b}", "'Ça va? ' b 'Très' /b"},
};

class Tokenizer : public testing::TestWithParam<TokenCase> {};

TEST_P(Tokenizer, ReadsTagsAndWords) {
    EXPECT_EQ(Describe(Tokenize(GetParam().text)), GetParam().want);
}

INSTANTIATE_TEST_SUITE_P(Cases, Tokenizer, testing::ValuesIn(kTokenCases),
                         [](const auto& info) { return std::string(info.param.name); });

// {x} is dropped like other tags but does not cut the text, although a writer stops there: {odd}
// after it is still kept.
TEST(TokenizerPlainText, DropsTagsAndKeepsUnknownOnes) {
    EXPECT_EQ(PlainText("{b}Hi{/b}, {w=1}you {x}{odd}"), "Hi, you {odd}");
}

}  // namespace
}  // namespace flowchart
