// A value written in content for a command (the 3 in "score >= 3"), and the operand rule of
// the variable commands: a literal or another variable, turned into a value of the left side's type.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/json_doc.h"
#include "engine/json_record.h"
#include "flowchart/references.h"
#include "flowchart/variable.h"

namespace flowchart {

class Command;

struct Literal {
    std::variant<std::monostate, bool, std::int64_t, double, std::string> value;

    Literal() = default;
    Literal(bool b) : value(b) {}                                        // NOLINT: reads like the value
    Literal(int i) : value(static_cast<std::int64_t>(i)) {}              // NOLINT
    Literal(double d) : value(d) {}                                      // NOLINT
    Literal(std::string s) : value(std::move(s)) {}                      // NOLINT
    Literal(const char* s) : value(std::string(s)) {}                    // NOLINT
    bool Empty() const { return std::holds_alternative<std::monostate>(value); }
};

/// `literal` as a value of `type`; nullopt with `error` set when it does not fit (a text for an
/// integer, 2.5 for an integer, a number beyond the type's range, nothing at all).
std::optional<VariableValue> ConvertLiteral(const Literal& literal, VariableType type, std::string& error);

/// The right-hand side of a variable command for a left side of `type`: the value of
/// `valueVariable` when it names one (of the same type, or an integer for a real), else the
/// literal. Nullopt with `error` set when neither gives a value of that type.
std::optional<VariableValue> OperandValue(const Command& command, const Literal& literal,
                                          const VariableRef& valueVariable, VariableType type, std::string& error);

/// The same check at load time, for Validate: empty when the operand fits.
std::string CheckOperand(const Literal& literal, const VariableRef& valueVariable, VariableType type);

}  // namespace flowchart

template <>
struct engine::json::Codec<flowchart::Literal> {
    static nlohmann::ordered_json ToJson(const flowchart::Literal& literal);
    static bool FromJson(const nlohmann::json& j, flowchart::Literal& out, std::string& error);
    static bool FromJson(const engine::json::Node& j, flowchart::Literal& out, std::string& error);
};
