// Label and Jump: a named place in a block, and the command that moves the block there.
#pragma once

#include <string>
#include <tuple>

#include "engine/json_record.h"
#include "flowchart/command.h"

namespace flowchart {

class Label : public Command {
public:
    std::string key;
    static constexpr auto Fields() { return std::tuple{engine::Field("key", &Label::key)}; }
    std::string_view TypeName() const override { return "Label"; }
    std::string GetSummary() const override { return key; }
    engine::Color GetButtonColor() const override { return {0.78f, 0.86f, 0.98f, 1}; }
    void Validate(CommandCheck& check) const override;
};

class Jump : public Command {
public:
    std::string targetLabel;  // the key of a Label in the same block
    static constexpr auto Fields() { return std::tuple{engine::Field("targetLabel", &Jump::targetLabel)}; }
    std::string_view TypeName() const override { return "Jump"; }
    /// Continues at the first Label with the key; a missing label is a diagnostic and the block
    /// goes on with the next command.
    void OnEnter() override;
    std::string GetSummary() const override;
    engine::Color GetButtonColor() const override { return {0.78f, 0.86f, 0.98f, 1}; }
    void Validate(CommandCheck& check) const override;

private:
    int FindLabel() const;
};

}  // namespace flowchart
