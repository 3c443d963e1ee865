#include "flowchart/condition.h"

#include <compare>
#include <cstdint>
#include <limits>
#include <string_view>

#include <fmt/format.h>

#include "flowchart/block.h"

namespace flowchart {

namespace {

template <class T>
bool Apply(const T& a, CompareOperator op, const T& b) {
    switch (op) {
        case CompareOperator::Equals: return a == b;
        case CompareOperator::NotEquals: return a != b;
        case CompareOperator::LessThan: return a < b;
        case CompareOperator::GreaterThan: return a > b;
        case CompareOperator::LessThanOrEquals: return a <= b;
        case CompareOperator::GreaterThanOrEquals: return a >= b;
    }
    return false;
}

std::optional<double> AsNumber(const VariableValue& v) {
    if (const auto* i = std::get_if<int>(&v)) return *i;
    if (const auto* f = std::get_if<float>(&v)) return *f;
    return std::nullopt;
}

// The next command at `indent` after `from` that is one of the clause kinds (ElseIf, Else,
// End), skipping deeper commands; -1 when the section ends first. `endOnly` skips ElseIf and Else.
int NextClause(const Block& block, int from, int indent, bool endOnly) {
    for (int i = from + 1; i < block.CommandCount(); ++i) {
        const Command* c = block.CommandAt(i);
        if (c->IndentLevel() > indent) continue;
        if (c->IndentLevel() < indent) return -1;
        const ClauseKind kind = c->Clause();
        if (kind == ClauseKind::End) return i;
        if (!endOnly && (kind == ClauseKind::ElseIf || kind == ClauseKind::Else)) return i;
        if (!endOnly) return -1;  // a command at this depth that is no clause: the section is over
    }
    return -1;
}

// Where to go when no End closes the section: the first command above its depth, or the end.
int PastSection(const Block& block, int from, int indent) {
    for (int i = from + 1; i < block.CommandCount(); ++i)
        if (block.CommandAt(i)->IndentLevel() < indent) return i;
    return block.CommandCount();
}

const char* OperatorText(CompareOperator op) {
    switch (op) {
        case CompareOperator::Equals: return "==";
        case CompareOperator::NotEquals: return "!=";
        case CompareOperator::LessThan: return "<";
        case CompareOperator::GreaterThan: return ">";
        case CompareOperator::LessThanOrEquals: return "<=";
        case CompareOperator::GreaterThanOrEquals: return ">=";
    }
    return "?";
}

void SkipToEnd(Command& clause) {
    const Block& block = *clause.ParentBlock();
    const int end = NextClause(block, clause.CommandIndex(), clause.IndentLevel(), true);
    clause.Continue(end >= 0 ? end + 1 : PastSection(block, clause.CommandIndex(), clause.IndentLevel()));
}

}  // namespace

bool Compare(const VariableValue& lhs, CompareOperator op, const VariableValue& rhs) {
    if (auto a = AsNumber(lhs)) {
        if (auto b = AsNumber(rhs)) return Apply(*a, op, *b);
        return false;
    }
    if (lhs.index() != rhs.index()) return false;
    if (const auto* s = std::get_if<std::string>(&lhs)) return Apply(*s, op, std::get<std::string>(rhs));
    if (const auto* b = std::get_if<bool>(&lhs)) return Apply(*b, op, std::get<bool>(rhs));
    if (const auto* r = std::get_if<ObjectRef>(&lhs)) return Apply(r->name, op, std::get<ObjectRef>(rhs).name);
    return false;
}

bool Condition::Evaluate() const {
    const Variable* v = Lookup(variable);
    if (!v) {
        Diagnostic(variable.Empty() ? std::string("no variable to compare")
                                    : fmt::format("there is no variable '{}'", variable.key),
                   "set variable to a variable of this flowchart; the condition counts as false");
        return false;
    }
    // The chapters' usual comparisons, a variable with a whole number or a text written in the
    // command, are made on the stored values without building an operand. They give what the
    // general path gives: numbers compare as numbers, texts by bytes.
    if (valueVariable.Empty()) {
        if (const auto* number = std::get_if<std::int64_t>(&value.value);
            number && v->Type() == VariableType::Integer && *number >= std::numeric_limits<int>::min() &&
            *number <= std::numeric_limits<int>::max()) {
            if (const auto* current = std::get_if<int>(&v->Value()))
                return Apply(static_cast<double>(*current), compareOperator, static_cast<double>(*number));
        }
        if (const auto* text = std::get_if<std::string>(&value.value); text && v->Type() == VariableType::String) {
            if (const auto* current = std::get_if<std::string>(&v->Value()))
                return Apply(std::string_view(*current), compareOperator, std::string_view(*text));
        }
    }
    std::string error;
    const auto rhs = OperandValue(*this, value, valueVariable, v->Type(), error);
    if (!rhs) {
        Diagnostic(error, "give a value of the variable's type; the condition counts as false");
        return false;
    }
    return Compare(v->Value(), compareOperator, *rhs);
}

void Condition::RunFirstTrueBranch() {
    const Block& block = *ParentBlock();
    const Command* clause = this;
    for (;;) {
        // Only If and ElseIf, both conditions, carry those kinds.
        const ClauseKind kind = clause->Clause();
        if ((kind == ClauseKind::If || kind == ClauseKind::ElseIf) &&
            static_cast<const Condition*>(clause)->Evaluate()) {
            Continue(clause->CommandIndex() + 1);
            return;
        }
        const int next = NextClause(block, clause->CommandIndex(), IndentLevel(), false);
        if (next < 0) {
            Continue(PastSection(block, clause->CommandIndex(), IndentLevel()));
            return;
        }
        clause = block.CommandAt(next);
        if (clause->Clause() == ClauseKind::Else || clause->Clause() == ClauseKind::End) {
            Continue(next + 1);
            return;
        }
    }
}

std::string Condition::GetSummary() const {
    if (variable.Empty()) return "Error: No variable selected";
    std::string rhs = valueVariable.Empty() ? engine::json::Codec<Literal>::ToJson(value).dump()
                                            : valueVariable.key;
    return fmt::format("{} {} {}", variable.key, OperatorText(compareOperator), rhs);
}

void Condition::Validate(CommandCheck& check) const {
    if (variable.Empty()) {
        check.Error("variable", "a condition needs a variable to compare");
        return;
    }
    if (!variable.variable) return;  // reported where the key was resolved
    const std::string error = CheckOperand(value, valueVariable, variable.variable->Type());
    if (!error.empty()) check.Error(valueVariable.Empty() ? "value" : "valueVariable", error);
}

void ElseIf::OnEnter() { SkipToEnd(*this); }

void Else::OnEnter() { SkipToEnd(*this); }

}  // namespace flowchart
