/*
 * Checks the JSON document reader by parsing the same text with nlohmann::json and comparing the
 * two trees node by node. Parsed supplies the document and ExpectSameAsLibrary walks it, carrying
 * a path that tells where a difference lies. The inputs are hand-picked cases, strings with
 * special bytes at shifting places, and the project's own content files. Malformed input, member
 * order and moving a document are tested separately.
 */
#include "engine/json_doc.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using engine::json::Document;
using engine::json::Node;
using testing::HasSubstr;

// Same value as the library's (members compared by key: a document keeps the file's order,
// the library sorts), with the same kind of every number.
void ExpectSameAsLibrary(const Node& node, const nlohmann::json& library, const std::string& where) {
    // Type and size are settled first, so the indexing below stays in range. A failed ASSERT
    // leaves only this call; callers go on with the siblings.
    ASSERT_EQ(node.type(), library.type()) << where;
    ASSERT_EQ(node.size(), library.size()) << where;
    if (node.is_object()) {
        for (const auto& [key, value] : library.items()) {
            // With equal sizes, finding every library key also rules out extra members in the
            // node.
            auto it = node.find(key);
            ASSERT_NE(it, node.end()) << where << "/" << key;
            ExpectSameAsLibrary(*it, value, where + "/" + key);
        }
    } else if (node.is_array()) {
        for (std::size_t i = 0; i < node.size(); ++i) ExpectSameAsLibrary(node[i], library[i], where + "/" + std::to_string(i));
    } else {
        // The library treats 1 and 1.0 as equal, so it is the type check at the top that tells the
        // kinds of number apart.
        EXPECT_EQ(node.ToLibrary(), library) << where;
    }
}

Document Parsed(std::string_view text) {
    Document document;
    const auto result = Document::Parse(text, document);
    // An EXPECT, because ASSERT cannot be used in a function that returns a value. After a failure
    // the caller still gets the document.
    EXPECT_TRUE(result) << text << (result.errors.empty() ? "" : ": " + result.errors.front());
    return document;
}

TEST(JsonDocument, ReadsWhatTheLibraryReads) {
    const std::string cases[] = {
        R"({})", R"([])", R"("")", R"(0)", R"(-0)", R"(  true )", R"(null)",
        R"({"b": 1, "a": [1, 2.5, -3, 1e3, 2E-2, 0.000001]})",
        R"([18446744073709551615, 18446744073709551616, -9223372036854775808, -9223372036854775809])",
        R"(["\" \\ \/ \b \f \n \r \t", "\u0041\u00e9\u20ac", "\ud83d\ude00", "\u0000", "a\nb\tc", "x\\"])",
        "[\"caf\xc3\xa9 \xe2\x80\x94 \xf0\x9f\x98\x80\"]",
        R"({"esc\"aped": {"k\u00e9y": "v\u00e9"}, "plain": "after an escaped key"})",
        "{\n\t\"deep\": [[[[{\"x\": [true, false, null]}]]]]\r\n}",
        // Left to the library and read back in its form: a repeated key (the last wins), a
        // byte-order mark.
        R"({"key": 1, "other": [2], "key": {"inner": 3}})",
        R"({"a":1,"b":2,"c":3,"d":4,"e":5,"f":6,"g":7,"h":8,"i":9,"j":10,"k":11,"l":12,"m":13,"n":14,"o":15,"p":16,"q":17,"a":18})",
        "\xef\xbb\xbf{\"bom\": true}",
        R"({"n": [-0, 1e-400, 18446744073709551616], "n": [-0, 1e-400]})",  // kinds survive the library's road
    };
    for (const std::string& text : cases) {
        const Document document = Parsed(text);
        const std::string bomless = text.rfind("\xef\xbb\xbf", 0) == 0 ? text.substr(3) : text;
        ExpectSameAsLibrary(document.Root(), nlohmann::json::parse(bomless), text);
    }
}

TEST(JsonDocument, MalformedTextGivesTheLibrarysErrorAndAnEmptyDocument) {
    // Starts with content so that the null root checked below proves the failed parse cleared it.
    Document document = Parsed(R"({"keep": "me"})");
    const auto result = Document::Parse("{\n  \"a\": 1,\n  oops\n}", document);
    ASSERT_FALSE(result);
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_THAT(result.errors[0], HasSubstr("line 3"));
    EXPECT_TRUE(document.Root().is_null());

    // In order: no value at all, a trailing comma, a raw newline in a string, half a surrogate
    // pair, a cut UTF-8 sequence and a missing colon.
    for (const std::string text : {"", "[1,]", "[\"a\nb\"]", "[\"\\ud800\"]", "[\"\xc3\"]", "{\"a\" 1}"}) {
        EXPECT_FALSE(Document::Parse(text, document)) << text;
    }
    // Well-formed but 300 levels deep, so only the limit of 256 can refuse it.
    const std::string deep = std::string(300, '[') + std::string(300, ']');
    EXPECT_THAT(Document::Parse(deep, document).errors, testing::ElementsAre(HasSubstr("deeper than 256")));
}

// Plain text is skipped eight bytes at a time: every character that ends a plain run is found
// at every place in a text, and a raw control character or a broken sequence is refused there.
TEST(JsonDocument, StringsReadAlikeWhereverTheirSpecialCharactersFall) {
    // The last two are ordinary characters: JSON bans raw control characters below 0x20, and 0x7f
    // is not among them.
    const std::string specials[] = {"\\\"", "\\n", "\\u00e9", "\xc3\xa9", "\xe2\x82\xac", "\x7f", "~"};
    for (const std::string& special : specials) {
        // Offsets 0 to 17 cover two full groups of eight and a little more. At 7, a special of
        // several bytes starts as the string's eighth byte and runs into the next group.
        for (std::size_t at = 0; at <= 17; ++at) {
            const std::string text = "[\"" + std::string(at, 'a') + special + std::string(17 - at, 'b') + "\"]";
            ExpectSameAsLibrary(Parsed(text).Root(), nlohmann::json::parse(text), text);
        }
    }
    Document document;
    for (std::size_t at = 0; at <= 17; ++at) {
        // Two raw control characters, a lead byte with no continuation after it, and a byte that
        // never occurs in UTF-8.
        for (const char* bad : {"\x01", "\x1f", "\xc3", "\xff"}) {
            const std::string text = "[\"" + std::string(at, 'a') + bad + std::string(17 - at, 'b') + "\"]";
            EXPECT_FALSE(Document::Parse(text, document)) << at;
        }
    }
}

TEST(JsonDocument, MembersKeepTheFileOrderAndNodesOutliveAMove) {
    Document moved = Parsed(R"({"zeta": [1, {"x": "text"}], "alpha": "a", "mid": null})");
    // Everything below is read from the new document, so keys, texts and child links must all
    // still hold after the move.
    const Document document = std::move(moved);
    const Node& root = document.Root();
    std::vector<std::string_view> keys;
    for (auto it = root.begin(); it != root.end(); ++it) keys.push_back(it.key());
    EXPECT_THAT(keys, testing::ElementsAre("zeta", "alpha", "mid"));
    EXPECT_EQ(root.find("zeta")->operator[](1).find("x")->Text(), "text");
    EXPECT_TRUE(root.contains("mid"));
    EXPECT_FALSE(root.contains("missing"));
    EXPECT_EQ(root.find("alpha")->get<std::string>(), "a");
    EXPECT_EQ((*root.find("zeta"))[0].get<double>(), 1.0);
    EXPECT_STREQ(root.find("mid")->type_name(), "null");
}

TEST(JsonDocument, ReadsEveryContentFileAsTheLibraryDoes) {
    namespace fs = std::filesystem;
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(STORY_SOURCE_DIR) / "content")) {
        if (entry.path().extension() != ".json") continue;
        // Binary mode keeps line endings as they are on disk, so both parsers see the file's exact
        // bytes.
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ExpectSameAsLibrary(Parsed(text).Root(), nlohmann::json::parse(text), entry.path().string());
        ++files;
    }
    // Without this the test would pass on a folder with no JSON files, having compared nothing.
    EXPECT_GT(files, 3);
}

}  // namespace
