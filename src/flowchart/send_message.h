// The SendMessage command: starts the blocks whose MessageReceived handlers wait for its message,
// in its own flowchart or in every flowchart of the scene.
#pragma once

#include <string>
#include <tuple>

#include "engine/json_record.h"
#include "flowchart/command.h"

namespace flowchart {

enum class MessageTarget { SameFlowchart, AllFlowcharts };

class SendMessage : public Command {
public:
    MessageTarget messageTarget = MessageTarget::SameFlowchart;
    std::string message;

    static constexpr auto Fields() {
        return std::tuple{engine::Field("messageTarget", &SendMessage::messageTarget),
                          engine::Field("message", &SendMessage::message)};
    }

    std::string_view TypeName() const override { return "SendMessage"; }
    /// The started blocks run before this block goes on.
    void OnEnter() override;
    std::string GetSummary() const override;
    engine::Color GetButtonColor() const override { return {0.92f, 0.78f, 0.92f, 1}; }
    void Validate(CommandCheck& check) const override;
};

}  // namespace flowchart

template <>
struct engine::json::EnumNames<flowchart::MessageTarget> {
    static constexpr std::pair<flowchart::MessageTarget, std::string_view> values[] = {
        {flowchart::MessageTarget::SameFlowchart, "SameFlowchart"},
        {flowchart::MessageTarget::AllFlowcharts, "AllFlowcharts"},
    };
};
