// The SetVariable command: sets a variable to a value or another variable's value, or changes
// it arithmetically. Which operations a type allows:
//   String: Set, Add (appends)      Integer, Float: all        Boolean: Set, Negate (toggles)
//   Sprite, Sound, Character, GameObject, Object: Set
#pragma once

#include <string>
#include <tuple>

#include "engine/json_record.h"
#include "flowchart/command.h"
#include "flowchart/literal.h"
#include "flowchart/references.h"

namespace flowchart {

enum class SetOperator { Set, Add, Subtract, Multiply, Divide, Negate };

/// Whether `op` applies to a variable of `type`.
bool Allows(VariableType type, SetOperator op);

/// `current` changed by `op` with `operand` (ignored by Negate); nullopt with `error` for a
/// division by zero, an integer overflow or a result beyond a real's range.
std::optional<VariableValue> ApplySetOperator(const VariableValue& current, SetOperator op,
                                              const VariableValue& operand, std::string& error);

class SetVariable : public Command {
public:
    VariableRef variable;
    SetOperator setOperator = SetOperator::Set;
    Literal value;
    VariableRef valueVariable;  // when set, used instead of `value`

    static constexpr auto Fields() {
        return std::tuple{engine::Field("variable", &SetVariable::variable),
                          engine::Field("setOperator", &SetVariable::setOperator),
                          engine::Field("value", &SetVariable::value),
                          engine::Field("valueVariable", &SetVariable::valueVariable)};
    }

    std::string_view TypeName() const override { return "SetVariable"; }
    /// Changes the variable and continues; a problem leaves it unchanged with a diagnostic.
    void OnEnter() override;
    std::string GetSummary() const override;
    engine::Color GetButtonColor() const override { return {0.99f, 0.89f, 0.63f, 1}; }
    void Validate(CommandCheck& check) const override;

private:
    void Apply();
};

}  // namespace flowchart

template <>
struct engine::json::EnumNames<flowchart::SetOperator> {
    static constexpr std::pair<flowchart::SetOperator, std::string_view> values[] = {
        {flowchart::SetOperator::Set, "Set"},           {flowchart::SetOperator::Add, "Add"},
        {flowchart::SetOperator::Subtract, "Subtract"}, {flowchart::SetOperator::Multiply, "Multiply"},
        {flowchart::SetOperator::Divide, "Divide"},     {flowchart::SetOperator::Negate, "Negate"},
    };
};
