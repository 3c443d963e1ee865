/*
 * Holds the quick parser to the answers of the nlohmann library. Text that FastParse accepts is
 * parsed a second time by the library, and the two trees are walked side by side, so the library's
 * tree serves as the expected value. Text that it declines needs only a false result.
 */
#include "engine/json_fast_parse.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

namespace {

using engine::json::FastParse;

// Same value and the same kind of every number as the library parser gives.
void ExpectSameAsLibrary(const nlohmann::json& quick, const nlohmann::json& library, const std::string& where) {
    // The library's == counts 1 and 1.0 as equal, so the kind of a number shows only in type(). A
    // failed ASSERT leaves just this call, and the callers above it go on with their next child.
    ASSERT_EQ(quick.type(), library.type()) << where;
    if (quick.is_object()) {
        // The loop tests only the first iterator against its end, so equal sizes keep the second
        // one in range.
        ASSERT_EQ(quick.size(), library.size()) << where;
        for (auto a = quick.begin(), b = library.begin(); a != quick.end(); ++a, ++b) {
            ASSERT_EQ(a.key(), b.key()) << where;
            ExpectSameAsLibrary(*a, *b, where + "/" + a.key());
        }
    } else if (quick.is_array()) {
        ASSERT_EQ(quick.size(), library.size()) << where;
        for (std::size_t i = 0; i < quick.size(); ++i) ExpectSameAsLibrary(quick[i], library[i], where + "/" + std::to_string(i));
    } else {
        EXPECT_EQ(quick, library) << where;
    }
}

TEST(JsonFastParse, WellFormedTextReadsAsTheLibraryReadsIt) {
    const char* const cases[] = {
        R"({})", R"([])", R"("")", R"(0)", R"(-0)", R"(  true )", R"(null)",
        R"({"b": 1, "a": [1, 2.5, -3, 1e3, 2E-2, 0.000001]})",
        R"([18446744073709551615, 18446744073709551616, -9223372036854775808, -9223372036854775809])",
        R"(["\" \\ \/ \b \f \n \r \t", "\u0041\u00e9\u20ac", "\ud83d\ude00", "\u0000"])",
        "[\"caf\xc3\xa9 \xe2\x80\x94 \xf0\x9f\x98\x80\"]",
        R"({"key": 1, "key": 2})",  // the last of a repeated key wins
        "{\n\t\"deep\": [[[[{\"x\": [true, false, null]}]]]]\r\n}",
    };
    for (const char* text : cases) {
        nlohmann::json quick;
        ASSERT_TRUE(FastParse(text, quick)) << text;
        ExpectSameAsLibrary(quick, nlohmann::json::parse(text), text);
    }
}

TEST(JsonFastParse, LeavesMalformedAndUnusualTextToTheLibrary) {
    // False means "not handled here" rather than "invalid": the 300 nested arrays are well-formed
    // JSON, yet are expected to be declined.
    const std::string cases[] = {
        "", "   ", "{", "[1,]", "{\"a\":1,}", "{\"a\" 1}", "[01]", "[1.]", "[.5]", "[-]", "[1e]", "[+1]",
        "[tru]", "[nul]", "{} x", "[\"a\nb\"]", "[\"\\x\"]", "[\"\\u12G4\"]", "[\"\\ud800\"]", "[\"\\udc00\"]",
        "[\"\\ud800\\u0041\"]", "[\"\xc3\"]", "[\"\xc0\xaf\"]", "[\"\xed\xa0\x80\"]", "[\"\xf4\x90\x80\x80\"]",
        "[1e400]", "\xef\xbb\xbf{}",  // a byte-order mark is the library's to take
        std::string(300, '[') + std::string(300, ']'),
    };
    for (const std::string& text : cases) {
        nlohmann::json quick;
        EXPECT_FALSE(FastParse(text, quick)) << text;
    }
}

TEST(JsonFastParse, ReadsEveryContentFileAsTheLibraryDoes) {
    namespace fs = std::filesystem;
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(STORY_SOURCE_DIR) / "content")) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        nlohmann::json quick;
        ASSERT_TRUE(FastParse(text, quick)) << entry.path();
        ExpectSameAsLibrary(quick, nlohmann::json::parse(text), entry.path().string());
        ++files;
    }
    // Without a minimum, a folder holding no JSON files would pass with nothing compared.
    EXPECT_GT(files, 3);
}

}  // namespace
