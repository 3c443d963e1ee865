/*
 * Keeps a variable's value and its declared type in agreement. The type chooses one alternative of
 * the value variant, and DefaultValue and Holds must make the same choice for each type.
 * Construction stores the default, and later changes go through SetValue, which asks Holds first.
 * The typed reads and ValueToText then look at the alternative actually stored, not at the type.
 */
#include "flowchart/variable.h"

#include <charconv>

namespace flowchart {

bool IsReferenceType(VariableType type) {
    switch (type) {
        case VariableType::String:
        case VariableType::Integer:
        case VariableType::Float:
        case VariableType::Boolean: return false;
        default: return true;
    }
}

std::string_view VariableTypeName(VariableType type) {
    std::string_view name = engine::json::EnumToName(type);
    return name.empty() ? std::string_view("?") : name;
}

VariableValue DefaultValue(VariableType type) {
    // The literal's own type selects the variant's alternative, so the `f` in 0.0f matters: Holds
    // would look for a float.
    switch (type) {
        case VariableType::String: return std::string();
        case VariableType::Integer: return 0;
        case VariableType::Float: return 0.0f;
        case VariableType::Boolean: return false;
        default: return ObjectRef();
    }
}

bool Holds(VariableType type, const VariableValue& value) {
    switch (type) {
        case VariableType::String: return std::holds_alternative<std::string>(value);
        case VariableType::Integer: return std::holds_alternative<int>(value);
        case VariableType::Float: return std::holds_alternative<float>(value);
        case VariableType::Boolean: return std::holds_alternative<bool>(value);
        // The reference types share one alternative, so a sprite's reference also passes for a
        // Sound variable; only its name tells them apart.
        default: return std::holds_alternative<ObjectRef>(value);
    }
}

// Only numbers use the buffer. Strings and names are viewed in place, so the view dies with the
// value. to_chars adds no terminating zero; the length comes from `end`, as with -20, which gives
// 3 characters.
std::string_view ValueToText(const VariableValue& value, char (&buffer)[kValueTextBuffer]) {
    struct Visitor {
        char (&buffer)[kValueTextBuffer];
        std::string_view operator()(const std::string& s) const { return s; }
        std::string_view operator()(int i) const {
            auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, i);
            return {buffer, static_cast<std::size_t>(end - buffer)};
        }
        std::string_view operator()(float f) const {
            auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, f);
            return ec == std::errc() ? std::string_view(buffer, static_cast<std::size_t>(end - buffer))
                                     : std::string_view("nan");
        }
        std::string_view operator()(bool b) const { return b ? "true" : "false"; }
        std::string_view operator()(const ObjectRef& r) const { return r.name; }
    };
    return std::visit(Visitor{buffer}, value);
}

std::string ValueToText(const VariableValue& value) {
    char buffer[kValueTextBuffer];
    return std::string(ValueToText(value, buffer));
}

Variable::Variable(std::string key, VariableType type, VariableScope scope)
    : key_(std::move(key)), type_(type), scope_(scope), value_(DefaultValue(type)) {}

// The default is set first, so a value of the wrong type leaves a usable variable: an Integer
// given 1.5f stays 0.
Variable::Variable(std::string key, VariableType type, VariableValue value, VariableScope scope)
    : Variable(std::move(key), type, scope) {
    SetValue(std::move(value));
}

bool Variable::SetValue(VariableValue value) {
    // Nothing is converted: a Float variable refuses the int 3.
    if (!Holds(type_, value)) return false;
    value_ = std::move(value);
    return true;
}

// The static empty string gives the returned reference something lasting to point at when the
// variable holds another type.
const std::string& Variable::StringValue() const {
    static const std::string kEmpty;
    const auto* s = std::get_if<std::string>(&value_);
    return s ? *s : kEmpty;
}

int Variable::IntegerValue() const {
    const auto* i = std::get_if<int>(&value_);
    return i ? *i : 0;
}

float Variable::FloatValue() const {
    const auto* f = std::get_if<float>(&value_);
    return f ? *f : 0.0f;
}

bool Variable::BooleanValue() const {
    const auto* b = std::get_if<bool>(&value_);
    return b ? *b : false;
}

const ObjectRef& Variable::ObjectValue() const {
    static const ObjectRef kNone;
    const auto* r = std::get_if<ObjectRef>(&value_);
    return r ? *r : kNone;
}

}  // namespace flowchart
