/*
 * Turns a value written in content into a value of a variable's type, and moves such values to and
 * from JSON. OperandValue at run time and CheckOperand at load time follow one path: a named
 * variable goes before the literal, the variable is judged by CheckOperandVariable and the literal
 * by ConvertLiteral. Refusals travel as text and an empty text stands for a fit, so a new refusal
 * needs a message that is not empty. Both JSON readers run through one template, which holds the
 * two kinds of document to the same rules.
 */
#include "flowchart/literal.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "flowchart/command.h"

namespace flowchart {

// `error` is written only on a refusal and is not cleared on success, so a caller that reads it
// afterwards has to pass it in empty.
std::optional<VariableValue> ConvertLiteral(const Literal& literal, VariableType type, std::string& error) {
    const auto& v = literal.value;
    // Null is a value only for reference types, where it gives an empty ObjectRef; the cases of
    // the switch below refuse it.
    if (IsReferenceType(type)) {
        if (std::holds_alternative<std::monostate>(v)) return ObjectRef();
        if (const auto* s = std::get_if<std::string>(&v)) return ObjectRef(*s);
        error = fmt::format("expected the name of a {} (string) or null", VariableTypeName(type));
        return std::nullopt;
    }
    switch (type) {
        case VariableType::String:
            if (const auto* s = std::get_if<std::string>(&v)) return *s;
            error = "expected a string";
            return std::nullopt;
        case VariableType::Boolean:
            if (const auto* b = std::get_if<bool>(&v)) return *b;
            error = "expected true or false";
            return std::nullopt;
        case VariableType::Integer: {
            if (const auto* i = std::get_if<std::int64_t>(&v)) {
                // The range is tested on the 64-bit value, before the cast can change it: with a
                // 32-bit int, 3000000000 is refused.
                if (*i >= std::numeric_limits<int>::min() && *i <= std::numeric_limits<int>::max())
                    return static_cast<int>(*i);
                error = fmt::format("{} is out of range for an Integer variable", *i);
                return std::nullopt;
            }
            if (const auto* d = std::get_if<double>(&v)) {
                // 3.0 gives 3 and 2.5 is refused. NaN fails because it does not equal itself, and
                // infinity fails the range. The tests come before the cast, since casting a double
                // outside int's range is undefined.
                if (std::trunc(*d) == *d && *d >= std::numeric_limits<int>::min() &&
                    *d <= std::numeric_limits<int>::max())
                    return static_cast<int>(*d);
                error = fmt::format("expected a whole number for an Integer variable, got {}", *d);
                return std::nullopt;
            }
            error = "expected a whole number";
            return std::nullopt;
        }
        case VariableType::Float: {
            double d = 0;
            if (const auto* i = std::get_if<std::int64_t>(&v))
                d = static_cast<double>(*i);
            else if (const auto* x = std::get_if<double>(&v))
                d = *x;
            else {
                error = "expected a number";
                return std::nullopt;
            }
            // Tested as a double, before the cast: 1e39 is finite here but lies beyond the largest
            // float, about 3.4e38.
            if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
                error = fmt::format("{} is out of range for a Float variable", d);
                return std::nullopt;
            }
            // Only the range is checked, not the precision: 16777217 is accepted and becomes
            // 16777216.
            return static_cast<float>(d);
        }
        default: break;
    }
    error = "unsupported variable type";
    return std::nullopt;
}

namespace {
// An operand variable fits the left side when it has the same type; an integer also fits a real.
std::string CheckOperandVariable(const Variable& operand, VariableType type) {
    if (operand.Type() == type) return {};
    // The widening goes one way. A Float variable is refused for an Integer even when it holds
    // 3.0, although the literal 3.0 would be accepted.
    if (type == VariableType::Float && operand.Type() == VariableType::Integer) return {};
    return fmt::format("variable '{}' is a {}, expected a {}", operand.Key(), VariableTypeName(operand.Type()),
                       VariableTypeName(type));
}

// Expects a pair that CheckOperandVariable has accepted; the one mixed pair is converted here so
// that the result has the left side's type.
VariableValue OperandVariableValue(const Variable& operand, VariableType type) {
    if (type == VariableType::Float && operand.Type() == VariableType::Integer)
        return static_cast<float>(operand.IntegerValue());
    return operand.Value();
}
}  // namespace

std::optional<VariableValue> OperandValue(const Command& command, const Literal& literal,
                                          const VariableRef& valueVariable, VariableType type, std::string& error) {
    // A named variable decides alone: when it is unknown or of the wrong type the operand fails,
    // and the literal is not used instead.
    if (!valueVariable.Empty()) {
        const Variable* operand = command.Lookup(valueVariable);
        if (!operand) {
            error = fmt::format("there is no variable '{}'", valueVariable.key);
            return std::nullopt;
        }
        error = CheckOperandVariable(*operand, type);
        if (!error.empty()) return std::nullopt;
        return OperandVariableValue(*operand, type);
    }
    return ConvertLiteral(literal, type, error);
}

std::string CheckOperand(const Literal& literal, const VariableRef& valueVariable, VariableType type) {
    if (!valueVariable.Empty()) {
        if (!valueVariable.variable) return {};  // an unknown key is reported where it is resolved
        return CheckOperandVariable(*valueVariable.variable, type);
    }
    // The converted value is dropped and only the message counts; it starts empty, so it stays
    // empty when the literal fits.
    std::string error;
    ConvertLiteral(literal, type, error);
    return error;
}

}  // namespace flowchart

nlohmann::ordered_json engine::json::Codec<flowchart::Literal>::ToJson(const flowchart::Literal& literal) {
    struct Visitor {
        nlohmann::ordered_json operator()(std::monostate) const { return nullptr; }
        nlohmann::ordered_json operator()(bool b) const { return b; }
        nlohmann::ordered_json operator()(std::int64_t i) const { return i; }
        nlohmann::ordered_json operator()(double d) const { return d; }
        nlohmann::ordered_json operator()(const std::string& s) const { return s; }
    };
    // The visitor needs a call that accepts each alternative of the variant. Integers and reals
    // stay apart, so 3 and 3.0 come back as different alternatives.
    return std::visit(Visitor{}, literal.value);
}

namespace {

// A refused value leaves `out` as it was, because the failing branches return before they assign.
template <class Json>
bool ReadLiteral(const Json& j, flowchart::Literal& out, std::string& error) {
    // Not `out = {}`: clang 14 (the browser build's) leaves that temporary's destructor unemitted.
    if (j.is_null())
        out.value = std::monostate{};
    else if (j.is_boolean())
        out.value = j.template get<bool>();
    else if (j.is_number_unsigned()) {
        // Unsigned numbers are tested before the general integer branch, which in nlohmann::json
        // also matches them and would read a large one as negative. 9223372036854775807 still
        // fits, one more is refused.
        const auto u = j.template get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            error = "number out of range";
            return false;
        }
        out.value = static_cast<std::int64_t>(u);
    } else if (j.is_number_integer())
        out.value = j.template get<std::int64_t>();
    else if (j.is_number_float())
        out.value = j.template get<double>();
    else if (j.is_string())
        out.value = j.template get<std::string>();
    else {
        error = "expected a string, number, boolean or null";
        return false;
    }
    return true;
}

}  // namespace

bool engine::json::Codec<flowchart::Literal>::FromJson(const nlohmann::json& j, flowchart::Literal& out,
                                                       std::string& error) {
    return ReadLiteral(j, out, error);
}

bool engine::json::Codec<flowchart::Literal>::FromJson(const engine::json::Node& j, flowchart::Literal& out,
                                                       std::string& error) {
    return ReadLiteral(j, out, error);
}
