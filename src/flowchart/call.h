// The Call command: starts another block of the flowchart, then stops its own block, continues
// at once, or waits until the called block has finished.
#pragma once

#include <string>
#include <tuple>

#include "engine/json_record.h"
#include "flowchart/command.h"
#include "flowchart/references.h"

namespace flowchart {

enum class CallMode {
    Stop,               // the calling block stops
    Continue,           // the calling block goes on alongside the called one
    WaitUntilFinished,  // the calling block goes on when the called one has finished
};

class Call : public Command {
public:
    BlockRef targetBlock;
    int startIndex = 0;  // the command of the target block to start at
    CallMode callMode = CallMode::Stop;

    static constexpr auto Fields() {
        return std::tuple{engine::Field("targetBlock", &Call::targetBlock),
                          engine::Field("startIndex", &Call::startIndex),
                          engine::Field("callMode", &Call::callMode)};
    }

    std::string_view TypeName() const override { return "Call"; }
    void OnEnter() override;
    std::string GetSummary() const override;
    engine::Color GetButtonColor() const override { return {0.92f, 0.82f, 0.58f, 1}; }
    void GetConnectedBlocks(std::vector<Block*>& out) const override;
    void Validate(CommandCheck& check) const override;

protected:
    /// Runs after the target block was started and before the call's own stop or continue.
    /// The default does nothing; a game's call command records the call here.
    virtual void OnTargetStarted(Block& /*target*/) {}
};

}  // namespace flowchart

template <>
struct engine::json::EnumNames<flowchart::CallMode> {
    static constexpr std::pair<flowchart::CallMode, std::string_view> values[] = {
        {flowchart::CallMode::Stop, "Stop"},
        {flowchart::CallMode::Continue, "Continue"},
        {flowchart::CallMode::WaitUntilFinished, "WaitUntilFinished"},
    };
};
