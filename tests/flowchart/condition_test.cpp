// If / ElseIf / Else / End: comparisons of every type, and which branch of a chain runs.
#include "flowchart/condition.h"

#include <gtest/gtest.h>

#include "story_fixture.h"

namespace story_test {
namespace {

using flowchart::CompareOperator;
using flowchart::Literal;
using flowchart::VariableType;
using flowchart::VariableValue;

// Builds blocks in code around If, ElseIf, Else and End, runs them, and reads from the transcript
// which Record commands were reached. One group takes a comparison per row and puts it in a plain
// If/Else; the others cover a chain with a nested If and a condition whose variable is missing. A
// Record after the End shows in each block that play goes on past the section.
struct CompareCase {
    const char* name;
    VariableType type;
    VariableValue current;
    CompareOperator op;
    Literal value;
    // True when the If's own section should run, false when the Else section should.
    bool want;
};

// The edges come in pairs: 5 >= 5 holds while 5 > 5 does not. The fractions and whole numbers used
// are exact in a float, so rounding cannot upset the equality rows. For booleans, false orders
// before true.
const CompareCase kCompareCases[] = {
    {"int_equal", VariableType::Integer, 3, CompareOperator::Equals, 3, true},
    {"int_not_equal", VariableType::Integer, 3, CompareOperator::NotEquals, 3, false},
    {"int_less", VariableType::Integer, -2, CompareOperator::LessThan, 0, true},
    {"int_greater_equal_edge", VariableType::Integer, 5, CompareOperator::GreaterThanOrEquals, 5, true},
    {"int_greater_false", VariableType::Integer, 5, CompareOperator::GreaterThan, 5, false},
    {"float_less_equal", VariableType::Float, 0.5f, CompareOperator::LessThanOrEquals, 0.5, true},
    {"float_against_whole_number", VariableType::Float, 2.0f, CompareOperator::Equals, 2, true},
    {"text_equal", VariableType::String, std::string("Mira"), CompareOperator::Equals, "Mira", true},
    {"text_case_matters", VariableType::String, std::string("mira"), CompareOperator::Equals, "Mira", false},
    {"text_order", VariableType::String, std::string("apple"), CompareOperator::LessThan, "banana", true},
    {"bool_equal", VariableType::Boolean, true, CompareOperator::Equals, true, true},
    {"bool_not_equal", VariableType::Boolean, false, CompareOperator::NotEquals, true, true},
    {"bool_order", VariableType::Boolean, false, CompareOperator::LessThan, true, true},
};

class Comparisons : public StoryTest, public testing::WithParamInterface<CompareCase> {};

// If (variable op value) Record "then" Else Record "else" End Record "after"
TEST_P(Comparisons, ChooseTheBranch) {
    const CompareCase& c = GetParam();
    Boot();
    flowchart->AddVariable("v", c.type, c.current);
    auto& block = flowchart->AddBlock("Main");
    auto& condition = block.Add<flowchart::If>();
    condition.variable = flowchart::VariableRef("v");
    condition.compareOperator = c.op;
    condition.value = c.value;
    block.Add<Record>().text = "then";
    block.Add<flowchart::Else>();
    block.Add<Record>().text = "else";
    block.Add<flowchart::End>();
    block.Add<Record>().text = "after";
    flowchart->ExecuteBlock(block);
    // Comparing the whole transcript also rules out both branches running, or neither.
    EXPECT_EQ(Transcript(), (std::vector<std::string>{c.want ? "then@0.02" : "else@0.02", "after@0.02"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, Comparisons, testing::ValuesIn(kCompareCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A chain of clauses with a nested If in the taken branch, for each value of the variable.
TEST_F(StoryTest, OnlyTheFirstHoldingClauseOfAChainRuns) {
    Boot();
    auto& n = flowchart->AddVariable("n", VariableType::Integer);
    flowchart->AddVariable("limit", VariableType::Integer, 2);
    auto& block = flowchart->AddBlock("Main");
    // Each clause tests n. The reference return type matters: the nested If sets valueVariable
    // through it, and a copy would leave the command in the block unchanged.
    auto clause = [&](auto& c, CompareOperator op, Literal value) -> auto& {
        c.variable = flowchart::VariableRef("n");
        c.compareOperator = op;
        c.value = value;
        return c;
    };
    clause(block.Add<flowchart::If>(), CompareOperator::Equals, 0);
    block.Add<Record>().text = "zero";
    clause(block.Add<flowchart::ElseIf>(), CompareOperator::LessThan, 3);
    {
        // Compared with another variable: n < limit
        auto& inner = clause(block.Add<flowchart::If>(), CompareOperator::LessThan, {});
        // With limit at 2, n = 1 takes "small", while n = 2 fails 2 < 2 and takes the inner Else,
        // "medium".
        inner.valueVariable = flowchart::VariableRef("limit");
        block.Add<Record>().text = "small";
        block.Add<flowchart::Else>();
        block.Add<Record>().text = "medium";
        block.Add<flowchart::End>();
    }
    clause(block.Add<flowchart::ElseIf>(), CompareOperator::LessThan, 10);
    block.Add<Record>().text = "large";
    block.Add<flowchart::Else>();
    block.Add<Record>().text = "huge";
    block.Add<flowchart::End>();
    block.Add<Record>().text = "done";
    EXPECT_TRUE(block.CheckStructure().empty());
    // Indexes count every command: If 0, Record 1, ElseIf 2, nested If 3, its Record 4. Clauses
    // sit at the level of their If, and what they enclose is one deeper.
    EXPECT_EQ(block.CommandAt(3)->IndentLevel(), 1);  // the nested If
    EXPECT_EQ(block.CommandAt(4)->IndentLevel(), 2);

    // The values sit on the clause edges. 1 is also below 10, yet "large" must not follow "small";
    // 9 is the last value for that clause, and 10 falls through to the Else.
    const std::pair<int, const char*> kRuns[] = {{0, "zero"}, {1, "small"}, {2, "medium"}, {9, "large"}, {10, "huge"}};
    for (const auto& [value, want] : kRuns) {
        // The same block runs five times, so entries of the previous run must go first. The clock
        // is not stepped between runs, which is why each expects the same time.
        Transcript().clear();
        n.SetValue(value);
        flowchart->ExecuteBlock(block);
        EXPECT_EQ(Transcript(), (std::vector<std::string>{std::string(want) + "@0.02", "done@0.02"})) << "n = " << value;
    }
}

TEST_F(StoryTest, AConditionOnAMissingVariableCountsAsFalse) {
    Boot();
    auto& block = flowchart->AddBlock("Main");
    // There is no Else, so a false condition has to carry play straight to the command after the
    // End.
    block.Add<flowchart::If>().variable = flowchart::VariableRef("nothing");
    block.Add<Record>().text = "then";
    block.Add<flowchart::End>();
    block.Add<Record>().text = "after";
    engine::log::Capture log;
    flowchart->ExecuteBlock(block);
    EXPECT_EQ(Transcript(), std::vector<std::string>{"after@0.02"});
    EXPECT_TRUE(log.Has(engine::log::Level::Warning, "there is no variable 'nothing'"));
}

}  // namespace
}  // namespace story_test
