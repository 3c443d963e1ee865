// The field descriptions authors read in `storyctl commands`: kinds and defaults come from the
// same field list and the same default object that reading starts from.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "flowchart/command_registry.h"
#include "flowchart/field_description.h"

namespace flowchart {
namespace {

// Registers a sample command with one field of each of eight kinds and checks the description the
// registry gives back: name, type text and default as JSON, in the order of the field list. The
// defaults come from the member initialisers, so these are chosen to differ from what an empty
// value would give, such as the second mood instead of the first. A list of records is described
// one level deeper, through the record type's own field list.
enum class Mood { Calm, Cross };

struct Offer {
    bool isPremium = false;
    int price = 3;
    static constexpr auto Fields() {
        return std::tuple{engine::Field("isPremium", &Offer::isPremium), engine::Field("price", &Offer::price)};
    }
};

class SampleCommand : public Command {
public:
    std::string text = "hi";
    // A half is exact in a float, so it prints as 0.5 without stray digits.
    float speed = 0.5f;
    Mood mood = Mood::Cross;
    BlockRef next;
    IntegerVariableRef counter;
    ObjectRef who;
    std::vector<Offer> offers;
    std::optional<int> limit;
    static constexpr auto Fields() {
        using C = SampleCommand;
        // This order, not that of the member declarations, is what the descriptions follow; the
        // expected table below depends on it.
        return std::tuple{engine::Field("text", &C::text),       engine::Field("speed", &C::speed),
                          engine::Field("mood", &C::mood),       engine::Field("next", &C::next),
                          engine::Field("counter", &C::counter), engine::Field("who", &C::who),
                          engine::Field("offers", &C::offers),   engine::Field("limit", &C::limit)};
    }
    std::string_view TypeName() const override { return "Sample"; }
};

}  // namespace
}  // namespace flowchart

// A specialisation must stand in a namespace that encloses engine::json, so the flowchart
// namespace is closed around it. It also has to come before the registration that makes use of it.
template <>
struct engine::json::EnumNames<flowchart::Mood> {
    static constexpr std::pair<flowchart::Mood, std::string_view> values[] = {{flowchart::Mood::Calm, "Calm"},
                                                                             {flowchart::Mood::Cross, "Cross"}};
};

namespace flowchart {
namespace {

TEST(FieldDescription, GivesEachFieldsKindAndDefaultInFieldOrder) {
    CommandRegistry registry;
    registry.RegisterCommand<SampleCommand>("Sample");
    const std::vector<FieldDescription> fields = registry.FindCommand("Sample")->describeFields();
    struct Want {
        const char* name;
        const char* type;
        const char* defaultValue;
    };
    const Want wants[] = {
        {"text", "text", R"("hi")"},
        {"speed", "number", "0.5"},
        {"mood", "one of Calm | Cross", R"("Cross")"},
        {"next", "block name", "null"},
        {"counter", "Integer variable", "null"},
        {"who", "scene object name", "null"},
        {"offers", "list of record", "[]"},
        {"limit", "integer or null", "null"},
    };
    // Stops the test on a mismatch, since the loop indexes the expected table by the number of
    // fields returned.
    ASSERT_EQ(fields.size(), std::size(wants));
    for (std::size_t i = 0; i < fields.size(); ++i) {
        EXPECT_EQ(fields[i].name, wants[i].name);
        EXPECT_EQ(fields[i].type, wants[i].type) << wants[i].name;
        EXPECT_EQ(fields[i].defaultValue.dump(), wants[i].defaultValue) << wants[i].name;
    }
    // A list of records names the records' own keys with their defaults.
    ASSERT_EQ(fields[6].fields.size(), 2u);
    // Index 6 is "offers". Its own default is an empty list, yet the price of 3 is known, because
    // it comes from a default record and not from an element.
    EXPECT_EQ(fields[6].fields[1].name, "price");
    EXPECT_EQ(fields[6].fields[1].defaultValue.dump(), "3");
    EXPECT_TRUE(fields[0].fields.empty());
}

}  // namespace
}  // namespace flowchart
