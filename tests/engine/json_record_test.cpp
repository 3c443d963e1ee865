/*
 * Tests how records are written to JSON and read back, driven by the list of Field entries each
 * record returns from Fields(). The sample types at the top cover the kinds of member: plain
 * values, enums with and without names, lists, nested records, an optional and a type with its own
 * codec. Writing is checked against exact text, reading against the resulting record and the exact
 * error lines. Most reading tests start from a filled record, so that a member wrongly reset shows
 * up as well as one wrongly set.
 */
#include "engine/json_record.h"

#include "engine/json_doc.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::Field;
using testing::ElementsAre;
using testing::HasSubstr;

// Mood has a name table below and is written by name; Plain has none and is written as its number.
// The jump to 5 makes a value that is not an index into the table.
enum class Mood { Calm = 0, Angry = 1, Sad = 5 };
enum class Plain { A, B, C };

// Has no Fields(): it is read and written through the Codec specialization below, as an array of
// two numbers.
struct Vec2 {
    float x = 0;
    float y = 0;
    bool operator==(const Vec2&) const = default;
};

}  // namespace

// Sad deliberately has no name: it must still survive a round trip, as its number.
template <>
struct engine::json::EnumNames<Mood> {
    // The names are also listed, in this order, in the error for an unknown name: expected one of
    // "Calm", "Angry".
    static constexpr std::pair<Mood, std::string_view> values[] = {{Mood::Calm, "Calm"},
                                                                   {Mood::Angry, "Angry"}};
};

template <>
struct engine::json::Codec<Vec2> {
    static nlohmann::ordered_json ToJson(const Vec2& v) {
        return nlohmann::ordered_json::array({engine::json::ToJson(v.x), engine::json::ToJson(v.y)});
    }
    static bool FromJson(const nlohmann::json& j, Vec2& out, std::string& error) {
        // The size is tested before the elements are indexed, since indexing a const array past
        // its end is undefined. All checks come before out is assigned, so a refused value leaves
        // the member as it was.
        if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) {
            error = "expected [x, y]";
            return false;
        }
        out = {j[0].get<float>(), j[1].get<float>()};
        return true;
    }
};

namespace {

// Used both as a single nested record and as a list element. The order of the entries in Fields()
// is the order of the written keys.
struct Leaf {
    int id = 0;
    std::string label;
    bool operator==(const Leaf&) const = default;
    static constexpr auto Fields() {
        return std::tuple{Field("id", &Leaf::id), Field("label", &Leaf::label)};
    }
};

// A new member needs an entry in Fields(), a value other than its default in Filled(), and a place
// in the exact text of the first write test. Without the entry it is neither written nor read;
// without the value a round trip cannot tell that it was lost.
struct Sample {
    bool flag = false;
    int count = 0;
    std::int64_t big = 0;
    float ratio = 0;
    double precise = 0;
    std::string text;
    Mood mood = Mood::Calm;
    Plain plain = Plain::A;
    std::vector<int> numbers;
    std::vector<Leaf> leaves;
    Leaf leaf;
    std::optional<int> maybe;
    Vec2 position;
    // Compares the members themselves and not the Fields() list, so a filled member missing from
    // that list makes the round trip fail.
    bool operator==(const Sample&) const = default;

    static constexpr auto Fields() {
        return std::tuple{Field("flag", &Sample::flag),       Field("count", &Sample::count),
                          Field("big", &Sample::big),         Field("ratio", &Sample::ratio),
                          Field("precise", &Sample::precise), Field("text", &Sample::text),
                          Field("mood", &Sample::mood),       Field("plain", &Sample::plain),
                          Field("numbers", &Sample::numbers), Field("leaves", &Sample::leaves),
                          Field("leaf", &Sample::leaf),       Field("maybe", &Sample::maybe),
                          Field("position", &Sample::position)};
    }
};

// Nearly every value differs from the member's default, so one that is skipped on the way out or
// in is noticed. The numbers are out of order on purpose of the comparison: a sorted list would
// not match.
Sample Filled() {
    Sample s;
    s.flag = true;
    s.count = -42;
    // This is 2^53 + 1; passing through a double would turn it into 9007199254740992.
    s.big = 9007199254740993;  // not representable as a double
    s.ratio = 0.1f;
    s.precise = 0.30000000000000004;
    s.text = "Mira \"M\" é";
    s.mood = Mood::Angry;
    s.plain = Plain::C;
    s.numbers = {3, 1, 2};
    s.leaves = {{1, "one"}, {2, "two"}};
    s.leaf = {7, ""};
    // A set optional holding 0 must be written as 0, and must not be mistaken for an unset one,
    // which is left out.
    s.maybe = 0;
    s.position = {1.5f, -0.25f};
    return s;
}

TEST(JsonRecordWrite, KeysInFieldOrderAndShortestNumbers) {
    EXPECT_EQ(engine::json::WriteCompact(Filled()),
              R"({"flag":true,"count":-42,"big":9007199254740993,"ratio":0.1,)"
              R"("precise":0.30000000000000004,"text":"Mira \"M\" é","mood":"Angry","plain":2,)"
              R"("numbers":[3,1,2],"leaves":[{"id":1,"label":"one"},{"id":2,"label":"two"}],)"
              R"("leaf":{"id":7,"label":""},"maybe":0,"position":[1.5,-0.25]})");
}

TEST(JsonRecordWrite, DefaultsWriteEmptyTextListsAndNestedRecordsButNoUnsetOptional) {
    EXPECT_EQ(engine::json::WritePretty(Leaf{}), "{\n    \"id\": 0,\n    \"label\": \"\"\n}");
    const std::string compact = engine::json::WriteCompact(Sample{});
    EXPECT_THAT(compact, HasSubstr(R"("numbers":[],"leaves":[],"leaf":{"id":0,"label":""},"position")"));
    EXPECT_THAT(compact, testing::Not(HasSubstr("maybe")));
}

TEST(JsonRecordWrite, TextThatIsNotUtf8IsReplacedNotFatal) {
    // The byte 0xff cannot occur in UTF-8. It comes out as EF BF BD, the encoding of the
    // replacement character U+FFFD, and the text around it is kept.
    Leaf leaf{1, std::string("bad \xff byte")};
    EXPECT_EQ(engine::json::WriteCompact(leaf), "{\"id\":1,\"label\":\"bad \xEF\xBF\xBD byte\"}");
}

TEST(JsonRecordRoundTrip, ThroughTextAndThroughTree) {
    const Sample original = Filled();
    // Starts from defaults, so everything that matches afterwards must have come from the text.
    Sample viaText;
    ASSERT_TRUE(engine::json::Read(engine::json::WritePretty(original), viaText));
    EXPECT_EQ(viaText, original);

    Sample viaTree;
    ASSERT_TRUE(engine::json::FromJson(engine::json::ToJson(original), viaTree));
    EXPECT_EQ(viaTree, original);
}

TEST(JsonRecordRoundTrip, EnumValueWithoutNameTravelsAsNumber) {
    Sample s;
    s.mood = Mood::Sad;
    EXPECT_THAT(engine::json::WriteCompact(s), HasSubstr(R"("mood":5)"));
    Sample back;
    back.mood = Mood::Angry;
    ASSERT_TRUE(engine::json::Read(engine::json::WriteCompact(s), back));
    EXPECT_EQ(back.mood, Mood::Sad);
}

struct FloatCase {
    float value;
    const char* text;
};
// The expected texts are the shortest digits that identify the value as a float. Widened to a
// double first, 0.1f would print as 0.10000000149011612. A whole value keeps its ".0", as in
// 16777216.0, so it still reads as a real number.
const FloatCase kFloatCases[] = {
    {0.1f, "0.1"},
    {1e-7f, "1e-07"},
    {3.4e38f, "3.4e+38"},
    {std::numeric_limits<float>::max(), "3.4028235e+38"},
    {std::numeric_limits<float>::denorm_min(), "1e-45"},
    {1.0f / 3.0f, "0.33333334"},
    {16777216.0f, "16777216.0"},
    {-2.5f, "-2.5"},
};

TEST(JsonRecordFloat, ShortestTextThatReadsBackExactly) {
    for (const auto& c : kFloatCases) {
        Sample s;
        s.ratio = c.value;
        const std::string text = engine::json::WriteCompact(s);
        // The closing comma pins the end of the number: without it, "0.1" would also match a
        // longer 0.10000000149. It relies on ratio not being the last field.
        EXPECT_THAT(text, HasSubstr(std::string("\"ratio\":") + c.text + ",")) << c.text;
        Sample back;
        ASSERT_TRUE(engine::json::Read(text, back)) << c.text;
        // Compared by bits, which is stricter than ==: 0.0 and -0.0 are equal as floats but have
        // different bits.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back.ratio), std::bit_cast<std::uint32_t>(c.value))
            << c.text;
    }
}

// A record of one float, so that the sweep does not write and parse a whole Sample for each value.
struct Ratio {
    float value = 0;
    static constexpr auto Fields() { return std::tuple{Field("value", &Ratio::value)}; }
};

TEST(JsonRecordFloat, SweepOfFiniteFloatsRoundTrips) {
    int failures = 0;
    // 0x7f800000 is the bit pattern of infinity, so the patterns below it are zero, the subnormals
    // and the normal floats. The step gives 8290 of them, each tried with both signs; being odd,
    // it also varies the lowest bits of the mantissa.
    for (std::uint64_t bits = 0; bits < 0x7f800000u; bits += 0x3f001) {
        const float magnitude = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
        for (float value : {magnitude, -magnitude}) {
            Ratio back;
            const bool read = static_cast<bool>(engine::json::Read(engine::json::WriteCompact(Ratio{value}), back));
            if (!read || std::bit_cast<std::uint32_t>(back.value) != std::bit_cast<std::uint32_t>(value)) {
                // Only the first four failures are printed; the count after the loop still reports
                // the total.
                if (++failures < 5) ADD_FAILURE() << "float bits " << std::hex << bits;
            }
        }
    }
    EXPECT_EQ(failures, 0);
}

TEST(JsonRecordRead, MissingKeysKeepValuesAndUnknownKeysAreIgnored) {
    Sample s = Filled();
    const auto result =
        engine::json::Read(R"({"count": 7, "notAField": [1, 2], "leaf": {"label": "x", "extra": 1}})", s);
    ASSERT_TRUE(result) << testing::PrintToString(result.errors);
    Sample want = Filled();
    want.count = 7;
    // The nested record is read in place: leaf.id is absent from the text and keeps its 7, while
    // only the label changes.
    want.leaf.label = "x";
    EXPECT_EQ(s, want);
}

// One record is carried through all four reads, so each step starts from what the last one left: 4
// is set, survives an absent key, is cleared by null, and stays cleared when a string is refused.
TEST(JsonRecordRead, OptionalIsSetByValueAndClearedByNull) {
    Sample s;
    ASSERT_TRUE(engine::json::Read(R"({"maybe": 4})", s));
    EXPECT_EQ(s.maybe, 4);
    ASSERT_TRUE(engine::json::Read(R"({})", s));
    EXPECT_EQ(s.maybe, 4);
    ASSERT_TRUE(engine::json::Read(R"({"maybe": null})", s));
    EXPECT_EQ(s.maybe, std::nullopt);
    EXPECT_FALSE(engine::json::Read(R"({"maybe": "4"})", s));
    EXPECT_EQ(s.maybe, std::nullopt);
}

TEST(JsonRecordRead, IntegralNumbersWrittenAsRealsAreAccepted) {
    Sample s;
    ASSERT_TRUE(engine::json::Read(R"({"count": 3.0, "big": -9007199254740992.0, "ratio": 2})", s));
    EXPECT_EQ(s.count, 3);
    EXPECT_EQ(s.big, -9007199254740992);
    EXPECT_EQ(s.ratio, 2.0f);
}

// The name becomes part of the test's name, so it has to be unique and made of letters, digits and
// underscores. The error is the whole line, path included.
struct WrongCase {
    const char* name;
    const char* json;
    const char* error;
};
// Each text holds a single fault. The range cases sit where a careless conversion would slip:
// 4294967296 is 2^32 and would wrap to 0 in 32 bits, and 2147483648.0 is one past the largest int.
// 9223372036854775808.0 is 2^63, which is also what the largest int64 rounds to as a double, so
// comparing with "not greater than" in doubles would let it through.
const WrongCase kWrongCases[] = {
    {"text_for_integer", R"({"count": "3"})", "/count: expected integer, got string"},
    {"number_for_flag", R"({"flag": 1})", "/flag: expected boolean, got integer"},
    {"null_for_text", R"({"text": null})", "/text: expected string, got null"},
    {"text_for_real", R"({"ratio": "x"})", "/ratio: expected number, got string"},
    {"object_for_list", R"({"numbers": {}})", "/numbers: expected array, got object"},
    {"array_for_record", R"({"leaf": []})", "/leaf: expected object, got array"},
    {"unknown_enum_name", R"({"mood": "Happy"})", R"(/mood: expected one of "Calm", "Angry", got "Happy")"},
    {"flag_for_named_enum", R"({"mood": true})", "/mood: expected name or integer, got boolean"},
    {"name_for_plain_enum", R"({"plain": "A"})", "/plain: expected integer, got string"},
    {"fraction_for_integer", R"({"count": 1.5})", "/count: expected integer, got number with a fraction 1.5"},
    {"integer_too_large", R"({"count": 4294967296})",
     "/count: expected integer from -2147483648 to 2147483647, got 4294967296"},
    {"integer_too_small", R"({"count": -2147483649})",
     "/count: expected integer from -2147483648 to 2147483647, got -2147483649"},
    {"real_too_large_for_integer", R"({"count": 2147483648.0})",
     "/count: expected integer from -2147483648 to 2147483647, got 2147483648.0"},
    {"unsigned_beyond_int64", R"({"big": 9223372036854775808})",
     "/big: expected integer from -9223372036854775808 to 9223372036854775807, got 9223372036854775808"},
    {"real_beyond_int64", R"({"big": 9223372036854775808.0})",
     "/big: expected integer from -9223372036854775808 to 9223372036854775807, got 9.223372036854776e+18"},
    {"real_beyond_float", R"({"ratio": 1e39})", "/ratio: number out of range for single precision: 1e+39"},
    {"codec_refuses", R"({"position": [1]})", "/position: expected [x, y]"},
};

class JsonRecordWrongType : public testing::TestWithParam<WrongCase> {};

TEST_P(JsonRecordWrongType, ReportsPathAndKeepsTheMember) {
    const Sample before = Filled();
    Sample s = before;
    const auto result = engine::json::Read(GetParam().json, s);
    EXPECT_FALSE(result);
    // ElementsAre with one matcher also demands that there is exactly one error.
    EXPECT_THAT(result.errors, ElementsAre(GetParam().error));
    EXPECT_EQ(s, before);
}

// A content document reads through the same readers and must report the same lines.
TEST_P(JsonRecordWrongType, ThroughAContentDocumentTheSame) {
    const Sample before = Filled();
    Sample s = before;
    engine::json::Document document;
    // Parsing succeeds for every case because the texts are valid JSON; their types are wrong only
    // for the record, which shows first in FromJson.
    ASSERT_TRUE(engine::json::Document::Parse(GetParam().json, document));
    const auto result = engine::json::FromJson(document.Root(), s);
    EXPECT_THAT(result.errors, ElementsAre(GetParam().error));
    EXPECT_EQ(s, before);
}

INSTANTIATE_TEST_SUITE_P(Cases, JsonRecordWrongType, testing::ValuesIn(kWrongCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A list in the file replaces the member's list; an element that cannot be read stays as a
// fresh element and is reported, and the rest of the file is still read.
TEST(JsonRecordRead, EveryFaultIsReportedAndTheRestIsRead) {
    Sample s = Filled();
    const auto result = engine::json::Read(
        R"({"flag": "no", "count": 5, "numbers": [1, "2", 3], "leaves": [{"id": "a", "label": "x"}, {"id": 2}]})", s);
    EXPECT_THAT(result.errors, ElementsAre("/flag: expected boolean, got string",
                                           "/numbers/1: expected integer, got string",
                                           "/leaves/0/id: expected integer, got string"));
    EXPECT_TRUE(s.flag);
    EXPECT_EQ(s.count, 5);
    // The refused "2" leaves a fresh 0 in its place, so the elements after it keep their
    // positions.
    EXPECT_THAT(s.numbers, ElementsAre(1, 0, 3));
    // The list had {2, "two"} in second place before. The label is now empty, which shows that
    // elements are built anew and not merged with the old ones.
    EXPECT_THAT(s.leaves, ElementsAre(Leaf{0, "x"}, Leaf{2, ""}));
}

TEST(JsonRecordRead, RootThatIsNotAnObject) {
    Sample s;
    EXPECT_THAT(engine::json::Read("[1]", s).errors, ElementsAre("/: expected object, got array"));
}

TEST(JsonRecordRead, BasePathPrefixesEveryError) {
    const auto j = nlohmann::json::parse(R"({"id": "x", "label": 3})");
    Leaf leaf;
    // The base path is put in front of the field's own path, and the errors come in field order.
    EXPECT_THAT(engine::json::FromJson(j, leaf, "/blocks/2/commands/0").errors,
                ElementsAre("/blocks/2/commands/0/id: expected integer, got string",
                            "/blocks/2/commands/0/label: expected string, got integer"));
}

TEST(JsonRecordRead, ParseErrorNamesLineAndColumnAndLeavesTheRecord) {
    Sample s = Filled();
    const auto result = engine::json::Read("{\n  \"count\": 1,\n  oops\n}", s);
    EXPECT_FALSE(result);
    ASSERT_EQ(result.errors.size(), 1u);
    // The text "oops" starts after two spaces on the third line, hence column 3. Only the start of
    // the message is pinned.
    EXPECT_THAT(result.errors[0], testing::StartsWith("parse error at line 3, column 3"));
    // The count of 1 stands before the fault, yet is not taken over: no member changes unless the
    // whole text parses.
    EXPECT_EQ(s, Filled());
}

struct BaseCommand {
    std::string itemId;
    static constexpr auto Fields() { return std::tuple{Field("itemId", &BaseCommand::itemId)}; }
};
// The derived Fields() hides the base one, so it has to join the base list itself. Putting that
// first makes the inherited keys come first in the output.
struct WaitCommand : BaseCommand {
    float duration = 1;
    static constexpr auto Fields() {
        return std::tuple_cat(BaseCommand::Fields(), std::tuple{Field("duration", &WaitCommand::duration)});
    }
};

TEST(JsonRecordFields, DerivedRecordExtendsItsBaseList) {
    EXPECT_THAT(engine::json::FieldNames<WaitCommand>(), ElementsAre("itemId", "duration"));
    WaitCommand wait;
    ASSERT_TRUE(engine::json::Read(R"({"itemId": "w1", "duration": 0.5})", wait));
    EXPECT_EQ(wait.itemId, "w1");
    EXPECT_EQ(wait.duration, 0.5f);
    EXPECT_EQ(engine::json::WriteCompact(wait), R"({"itemId":"w1","duration":0.5})");
}

}  // namespace
