// If / ElseIf / Else / End: run the first branch whose comparison of a variable with a value
// (or another variable) holds. Branches are the commands nested one level deeper.
#pragma once

#include <string>
#include <tuple>

#include "engine/json_record.h"
#include "flowchart/command.h"
#include "flowchart/literal.h"
#include "flowchart/references.h"

namespace flowchart {

enum class CompareOperator { Equals, NotEquals, LessThan, GreaterThan, LessThanOrEquals, GreaterThanOrEquals };

/// Compares two values of one type (an integer and a real compare as numbers). Texts compare
/// by bytes, booleans as false < true, references by name (only == and != are meaningful).
bool Compare(const VariableValue& lhs, CompareOperator op, const VariableValue& rhs);

/// The comparison shared by If and ElseIf.
class Condition : public Command {
public:
    VariableRef variable;
    CompareOperator compareOperator = CompareOperator::Equals;
    Literal value;
    VariableRef valueVariable;  // when set, compared instead of `value`

    static constexpr auto Fields() {
        return std::tuple{engine::Field("variable", &Condition::variable),
                          engine::Field("compareOperator", &Condition::compareOperator),
                          engine::Field("value", &Condition::value),
                          engine::Field("valueVariable", &Condition::valueVariable)};
    }

    /// Whether the comparison holds now. A missing variable or an operand that does not fit is a
    /// diagnostic and counts as false.
    bool Evaluate() const;
    std::string GetSummary() const override;
    engine::Color GetButtonColor() const override { return {0.99f, 0.89f, 0.63f, 1}; }
    void Validate(CommandCheck& check) const override;
    bool OpenBlock() const override { return true; }

protected:
    /// From this clause on: continue inside the first branch that holds, at the Else's branch,
    /// or past the End.
    void RunFirstTrueBranch();
};

class If : public Condition {
public:
    If() { clause_ = ClauseKind::If; }
    std::string_view TypeName() const override { return "If"; }
    void OnEnter() override { RunFirstTrueBranch(); }
};

/// Reached in order only when the branch before it ran: skips to past the End. Its comparison
/// is evaluated by the If that starts the chain.
class ElseIf : public Condition {
public:
    ElseIf() { clause_ = ClauseKind::ElseIf; }
    std::string_view TypeName() const override { return "ElseIf"; }
    void OnEnter() override;
    bool CloseBlock() const override { return true; }
};

class Else : public Command {
public:
    Else() { clause_ = ClauseKind::Else; }
    static constexpr auto Fields() { return std::tuple{}; }
    std::string_view TypeName() const override { return "Else"; }
    void OnEnter() override;
    bool OpenBlock() const override { return true; }
    bool CloseBlock() const override { return true; }
    engine::Color GetButtonColor() const override { return {0.99f, 0.89f, 0.63f, 1}; }
};

class End : public Command {
public:
    End() { clause_ = ClauseKind::End; }
    static constexpr auto Fields() { return std::tuple{}; }
    std::string_view TypeName() const override { return "End"; }
    bool CloseBlock() const override { return true; }
    engine::Color GetButtonColor() const override { return {0.99f, 0.89f, 0.63f, 1}; }
};

}  // namespace flowchart

template <>
struct engine::json::EnumNames<flowchart::CompareOperator> {
    static constexpr std::pair<flowchart::CompareOperator, std::string_view> values[] = {
        {flowchart::CompareOperator::Equals, "=="},
        {flowchart::CompareOperator::NotEquals, "!="},
        {flowchart::CompareOperator::LessThan, "<"},
        {flowchart::CompareOperator::GreaterThan, ">"},
        {flowchart::CompareOperator::LessThanOrEquals, "<="},
        {flowchart::CompareOperator::GreaterThanOrEquals, ">="},
    };
};
