/*
 * Changes one variable by an operation and an operand, or reports why it cannot. Apply finds the
 * variable, asks Allows about its type, obtains an operand and hands both to ApplySetOperator,
 * which chooses the arithmetic by the type the stored value holds. Failures travel back as nullopt
 * with an error text, so SetValue is reached only with a finished result. Validate makes the type
 * and operand checks without changing anything.
 */
#include "flowchart/set_variable.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "flowchart/flowchart.h"

namespace flowchart {

// Apply and Validate both ask here, so the pairings refused at run time are the same ones the
// check reports.
bool Allows(VariableType type, SetOperator op) {
    switch (type) {
        case VariableType::Integer:
        case VariableType::Float: return true;
        case VariableType::String: return op == SetOperator::Set || op == SetOperator::Add;
        case VariableType::Boolean: return op == SetOperator::Set || op == SetOperator::Negate;
        // The remaining types can only be replaced as a whole.
        default: return op == SetOperator::Set;
    }
}

namespace {

// The overflow builtins tell when a result does not fit, where plain signed arithmetic would be
// undefined. With a = 2147483647, Add and b = 1, overflow becomes true and the caller gets nullopt
// with the error text.
std::optional<VariableValue> ApplyInteger(int a, SetOperator op, int b, std::string& error) {
    int out = 0;
    bool overflow = false;
    switch (op) {
        case SetOperator::Set: return b;
        case SetOperator::Add: overflow = __builtin_add_overflow(a, b, &out); break;
        case SetOperator::Subtract: overflow = __builtin_sub_overflow(a, b, &out); break;
        case SetOperator::Multiply: overflow = __builtin_mul_overflow(a, b, &out); break;
        case SetOperator::Divide:
            if (b == 0) {
                error = "division by zero";
                return std::nullopt;
            }
            // The one quotient an int cannot hold: -2147483648 / -1 would be 2147483648. It is
            // tested before dividing, because the division itself would be undefined.
            overflow = a == std::numeric_limits<int>::min() && b == -1;
            // Integer division drops the fraction towards zero: 7 / 2 gives 3 and -7 / 2 gives -3.
            if (!overflow) out = a / b;
            break;
        case SetOperator::Negate:
            overflow = a == std::numeric_limits<int>::min();
            if (!overflow) out = -a;
            break;
    }
    if (overflow) {
        error = "the result is beyond the range of an Integer";
        return std::nullopt;
    }
    return out;
}

std::optional<VariableValue> ApplyFloat(float a, SetOperator op, float b, std::string& error) {
    float out = 0;
    switch (op) {
        case SetOperator::Set: out = b; break;
        case SetOperator::Add: out = a + b; break;
        case SetOperator::Subtract: out = a - b; break;
        case SetOperator::Multiply: out = a * b; break;
        case SetOperator::Divide:
            // Negative zero compares equal to 0 as well, so both zeros are refused.
            if (b == 0) {
                error = "division by zero";
                return std::nullopt;
            }
            out = a / b;
            break;
        case SetOperator::Negate: out = -a; break;
    }
    // Tested after the switch, so it covers Set too: an infinite or NaN operand is refused just
    // like the overflow of 3e38 * 10.
    if (!std::isfinite(out)) {
        error = "the result is beyond the range of a Float";
        return std::nullopt;
    }
    return out;
}

}  // namespace

// Goes by what current holds and converts nothing: an int needs an int operand, a float a float
// one. Both number types return inside their own branches; the other types go on to Set or to
// appending text.
std::optional<VariableValue> ApplySetOperator(const VariableValue& current, SetOperator op,
                                              const VariableValue& operand, std::string& error) {
    if (const auto* i = std::get_if<int>(&current)) {
        const auto* b = std::get_if<int>(&operand);
        if (!b && op != SetOperator::Negate) {
            error = "the value is not an Integer";
            return std::nullopt;
        }
        // Only Negate gets here without an int operand; the 0 fills the parameter and is not read.
        return ApplyInteger(*i, op, b ? *b : 0, error);
    }
    if (const auto* f = std::get_if<float>(&current)) {
        const auto* b = std::get_if<float>(&operand);
        if (!b && op != SetOperator::Negate) {
            error = "the value is not a Float";
            return std::nullopt;
        }
        return ApplyFloat(*f, op, b ? *b : 0.0f, error);
    }
    if (const auto* flag = std::get_if<bool>(&current)) {
        if (op == SetOperator::Negate) return !*flag;
    }
    if (op == SetOperator::Set) {
        // Equal indexes mean the same alternative of the variant, so Set cannot change a
        // variable's type.
        if (operand.index() != current.index()) {
            error = "the value is of another type";
            return std::nullopt;
        }
        return operand;
    }
    // "Hello" with the operand " there" gives "Hello there"; an operand that is not text drops to
    // the error below.
    if (const auto* s = std::get_if<std::string>(&current); s && op == SetOperator::Add) {
        if (const auto* tail = std::get_if<std::string>(&operand)) return *s + *tail;
    }
    error = "the operation does not apply to this type";
    return std::nullopt;
}

void SetVariable::OnEnter() {
    Apply();
    Continue();
}

void SetVariable::Apply() {
    Variable* target = Lookup(variable);
    if (!target) {
        Diagnostic(variable.Empty() ? std::string("no variable to set")
                                    : fmt::format("there is no variable '{}'", variable.key),
                   "set variable to a variable of this flowchart");
        return;
    }
    if (!Allows(target->Type(), setOperator)) {
        Diagnostic(fmt::format("{} does not apply to the {} variable '{}'",
                               engine::json::EnumToName(setOperator), VariableTypeName(target->Type()), target->Key()),
                   "choose an operation the type allows");
        return;
    }
    // An integer changed by a whole number written in the command, the chapters' usual update,
    // is worked out on the stored number without building an operand; it fails as the general
    // path does (a number out of range falls through to it for its message).
    if (target->Type() == VariableType::Integer && valueVariable.Empty() && setOperator != SetOperator::Negate) {
        const auto* number = std::get_if<std::int64_t>(&value.value);
        const auto* current = std::get_if<int>(&target->Value());
        // The literal holds 64 bits, so its range is tested before the cast; 3000000000 would
        // otherwise be narrowed to a different int.
        if (number && current && *number >= std::numeric_limits<int>::min() &&
            *number <= std::numeric_limits<int>::max()) {
            std::string error;
            auto result = ApplyInteger(*current, setOperator, static_cast<int>(*number), error);
            if (!result) {
                Diagnostic(fmt::format("'{}' is left unchanged: {}", target->Key(), error),
                           "check the operation and its value");
                return;
            }
            target->SetValue(std::move(*result));
            return;
        }
    }
    // For Negate this default goes along unread; the other operations replace it below.
    VariableValue operand = DefaultValue(target->Type());
    if (setOperator != SetOperator::Negate) {
        std::string error;
        // The local value hides the member of that name, hence this->value in the call.
        auto value = OperandValue(*this, this->value, valueVariable, target->Type(), error);
        if (!value) {
            Diagnostic(error, "give a value of the variable's type");
            return;
        }
        operand = std::move(*value);
    }
    // A reference set by name is looked up in the scene the flowchart was built in.
    if (auto* ref = std::get_if<ObjectRef>(&operand); ref && !ref->name.empty() && !ref->target.Get()) {
        const Flowchart* flowchart = GetFlowchart();
        // Without a resolver the reference keeps its name and no target, and is still stored.
        if (flowchart && flowchart->GetObjectResolver()) ref->target = flowchart->GetObjectResolver()(ref->name);
    }
    std::string error;
    auto result = ApplySetOperator(target->Value(), setOperator, operand, error);
    if (!result) {
        Diagnostic(fmt::format("'{}' is left unchanged: {}", target->Key(), error), "check the operation and its value");
        return;
    }
    target->SetValue(std::move(*result));
}

std::string SetVariable::GetSummary() const {
    if (variable.Empty()) return "Error: Variable not selected";
    const std::string rhs = valueVariable.Empty() ? engine::json::Codec<Literal>::ToJson(value).dump() : valueVariable.key;
    // Negate takes no operand, so a value left in the command is not shown.
    if (setOperator == SetOperator::Negate) return fmt::format("{} Negate", variable.key);
    return fmt::format("{} {} {}", variable.key, engine::json::EnumToName(setOperator), rhs);
}

void SetVariable::Validate(CommandCheck& check) const {
    if (variable.Empty()) {
        check.Error("variable", "SetVariable needs a variable");
        return;
    }
    // Uses the pointer already held in the reference, where Apply goes through Lookup.
    const Variable* target = variable.variable;
    if (!target) return;  // reported where the key was resolved
    if (!Allows(target->Type(), setOperator)) {
        check.Error("setOperator", fmt::format("{} does not apply to a {} variable", engine::json::EnumToName(setOperator),
                                               VariableTypeName(target->Type())));
        return;
    }
    if (setOperator == SetOperator::Negate) return;
    const std::string error = CheckOperand(value, valueVariable, target->Type());
    // The error goes to the field that supplied the operand, which is valueVariable whenever that
    // is set.
    if (!error.empty()) check.Error(valueVariable.Empty() ? "value" : "valueVariable", error);
}

}  // namespace flowchart
