// SetVariable: every operation on every type it applies to, and the results it refuses.
#include "flowchart/set_variable.h"

#include <limits>

#include <gtest/gtest.h>

#include "story_fixture.h"

namespace story_test {
namespace {

using flowchart::Literal;
using flowchart::SetOperator;
using flowchart::VariableType;
using flowchart::VariableValue;

// One row of the table: a variable of `type` holding `start` gets `op` applied with the literal
// `value`, and must then hold `want`.
struct SetCase {
    const char* name;
    VariableType type;
    VariableValue start;
    SetOperator op;
    Literal value;
    VariableValue want;  // the start value when the operation is refused
    // Decides how many warnings the run must log: exactly one when true, none when false.
    bool refused;
};

constexpr int kMax = std::numeric_limits<int>::max();
// The int range reaches one further below zero than above it, so negating kMin or dividing it by
// -1 has no int result; both rows expect kMin to stay.
constexpr int kMin = std::numeric_limits<int>::min();

// Operands need not match the variable's type: a float takes the literal 0.25 or the integer 4
// (1.0 / 4 = 0.25), while an int refuses 2.5 and the text "5". Integer division drops the
// fraction, so 7 / 2 gives 3. Multiplying 3e38f by 10 passes the largest float, about 3.4e38, and
// is refused. Negate rows pass an empty literal because the operation has no operand.
const SetCase kSetCases[] = {
    {"int_set", VariableType::Integer, 1, SetOperator::Set, 5, 5, false},
    {"int_add", VariableType::Integer, 1, SetOperator::Add, 5, 6, false},
    {"int_subtract", VariableType::Integer, 1, SetOperator::Subtract, 5, -4, false},
    {"int_multiply", VariableType::Integer, -3, SetOperator::Multiply, 4, -12, false},
    {"int_divide_truncates", VariableType::Integer, 7, SetOperator::Divide, 2, 3, false},
    {"int_negate", VariableType::Integer, 7, SetOperator::Negate, {}, -7, false},
    {"int_divide_by_zero", VariableType::Integer, 7, SetOperator::Divide, 0, 7, true},
    {"int_add_overflow", VariableType::Integer, kMax, SetOperator::Add, 1, kMax, true},
    {"int_divide_overflow", VariableType::Integer, kMin, SetOperator::Divide, -1, kMin, true},
    {"int_negate_overflow", VariableType::Integer, kMin, SetOperator::Negate, {}, kMin, true},
    {"float_add", VariableType::Float, 0.5f, SetOperator::Add, 0.25, 0.75f, false},
    {"float_divide", VariableType::Float, 1.0f, SetOperator::Divide, 4, 0.25f, false},
    {"float_negate", VariableType::Float, 1.5f, SetOperator::Negate, {}, -1.5f, false},
    {"float_divide_by_zero", VariableType::Float, 1.0f, SetOperator::Divide, 0, 1.0f, true},
    {"float_overflow", VariableType::Float, 3e38f, SetOperator::Multiply, 10, 3e38f, true},
    {"text_set", VariableType::String, std::string("a"), SetOperator::Set, "b", std::string("b"), false},
    {"text_add_appends", VariableType::String, std::string("Hello, "), SetOperator::Add, "Mira",
     std::string("Hello, Mira"), false},
    {"text_subtract_refused", VariableType::String, std::string("a"), SetOperator::Subtract, "a", std::string("a"),
     true},
    {"bool_set", VariableType::Boolean, false, SetOperator::Set, true, true, false},
    {"bool_negate_toggles", VariableType::Boolean, true, SetOperator::Negate, {}, false, false},
    {"bool_add_refused", VariableType::Boolean, true, SetOperator::Add, true, true, true},
    {"int_from_text_refused", VariableType::Integer, 1, SetOperator::Set, "5", 1, true},
    {"int_from_fraction_refused", VariableType::Integer, 1, SetOperator::Set, 2.5, 1, true},
};

// Adds the parameter interface to the plain StoryTest fixture, so each row gets its own temporary
// folder, cleared transcript and engine.
class SetOperations : public StoryTest, public testing::WithParamInterface<SetCase> {};

TEST_P(SetOperations, ChangeTheVariableOrLeaveItWithADiagnostic) {
    const SetCase& c = GetParam();
    // Must come first: it replaces the engine and sets `flowchart`, which the lines below add to.
    // Without a file name the flowchart is not loaded from disk.
    Boot();
    auto& v = flowchart->AddVariable("v", c.type, c.start);
    auto& block = flowchart->AddBlock("Main");
    auto& set = block.Add<flowchart::SetVariable>();
    set.variable = flowchart::VariableRef("v");
    set.setOperator = c.op;
    set.value = c.value;
    // Runs after the SetVariable command, so its transcript line proves that a refusal did not
    // stop the block.
    block.Add<Record>().text = "went on";
    engine::log::Capture log;
    flowchart->ExecuteBlock(block);
    EXPECT_EQ(v.Value(), c.want);
    EXPECT_EQ(log.Count(engine::log::Level::Warning), c.refused ? 1u : 0u) << log.Text();
    EXPECT_EQ(Transcript().size(), 1u);  // the block goes on either way
}

// The row's name becomes part of the test's name, so it must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, SetOperations, testing::ValuesIn(kSetCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The operand comes from `valueVariable` here and the literal `value` is left unset: 1.0 + 2 gives
// 3.0, and the target stays a float.
TEST_F(StoryTest, SetVariableTakesAnotherVariablesValue) {
    Boot();
    auto& total = flowchart->AddVariable("total", VariableType::Float, 1.0f);
    flowchart->AddVariable("bonus", VariableType::Integer, 2);
    auto& block = flowchart->AddBlock("Main");
    auto& set = block.Add<flowchart::SetVariable>();
    set.variable = flowchart::VariableRef("total");
    set.setOperator = SetOperator::Add;
    set.valueVariable = flowchart::VariableRef("bonus");  // an integer adds to a real
    flowchart->ExecuteBlock(block);
    EXPECT_EQ(total.Value(), VariableValue(3.0f));
}

}  // namespace
}  // namespace story_test
