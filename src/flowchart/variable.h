// Owns a flowchart variable: its key, type, scope and value, and the value's text form.
// A variable never changes type; setting a value of another type is refused.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "engine/json_record.h"
#include "flowchart/object_ref.h"

namespace flowchart {

/// What a variable holds. Text, integer (32 bits), real (single precision) and boolean hold values;
/// the others hold a reference by name: sprites and sounds are assets, characters and game
/// objects are objects of the scene.
enum class VariableType { String, Integer, Float, Boolean, Sprite, Sound, Character, GameObject, Object };

/// Private variables belong to their flowchart; public ones are also seen by the substitution
/// of other flowcharts in the scene.
enum class VariableScope { Private, Public };

/// True for the types that hold a reference rather than a value.
bool IsReferenceType(VariableType type);
std::string_view VariableTypeName(VariableType type);

using VariableValue = std::variant<std::string, int, float, bool, ObjectRef>;

/// The value a new variable of `type` starts with: "", 0, 0.0, false or no reference.
VariableValue DefaultValue(VariableType type);
/// True when `value` is of the alternative that `type` holds.
bool Holds(VariableType type, const VariableValue& value);
/// A value as story text: integers in decimal, reals in their shortest exact form ("0.1"),
/// booleans "true"/"false", references by name.
std::string ValueToText(const VariableValue& value);
/// Room for any number's text (an integer, the shortest form of a float).
inline constexpr std::size_t kValueTextBuffer = 32;
/// The same text without building a string: a view of the value itself, or of `buffer` for a
/// number. Valid while the value and the buffer are.
std::string_view ValueToText(const VariableValue& value, char (&buffer)[kValueTextBuffer]);

class Variable {
public:
    Variable(std::string key, VariableType type, VariableScope scope = VariableScope::Private);
    Variable(std::string key, VariableType type, VariableValue value, VariableScope scope = VariableScope::Private);

    const std::string& Key() const { return key_; }
    VariableType Type() const { return type_; }
    VariableScope Scope() const { return scope_; }
    void SetScope(VariableScope scope) { scope_ = scope; }

    const VariableValue& Value() const { return value_; }
    /// Replaces the value; false (and no change) when the value is of another type.
    bool SetValue(VariableValue value);

    // Typed reads: the value when the variable is of that type, else the type's default.
    const std::string& StringValue() const;
    int IntegerValue() const;
    float FloatValue() const;
    bool BooleanValue() const;
    const ObjectRef& ObjectValue() const;

    std::string ToText() const { return ValueToText(value_); }
    std::string_view ToText(char (&buffer)[kValueTextBuffer]) const { return ValueToText(value_, buffer); }

private:
    std::string key_;
    VariableType type_;
    VariableScope scope_;
    VariableValue value_;
};

}  // namespace flowchart

template <>
struct engine::json::EnumNames<flowchart::VariableType> {
    static constexpr std::pair<flowchart::VariableType, std::string_view> values[] = {
        {flowchart::VariableType::String, "String"},       {flowchart::VariableType::Integer, "Integer"},
        {flowchart::VariableType::Float, "Float"},         {flowchart::VariableType::Boolean, "Boolean"},
        {flowchart::VariableType::Sprite, "Sprite"},       {flowchart::VariableType::Sound, "Sound"},
        {flowchart::VariableType::Character, "Character"}, {flowchart::VariableType::GameObject, "GameObject"},
        {flowchart::VariableType::Object, "Object"},
    };
};

template <>
struct engine::json::EnumNames<flowchart::VariableScope> {
    static constexpr std::pair<flowchart::VariableScope, std::string_view> values[] = {
        {flowchart::VariableScope::Private, "Private"},
        {flowchart::VariableScope::Public, "Public"},
    };
};
