// The command that closes every dialogue box of the scene at once, whatever its lines' fade
// settings, and lets the story go on.
#pragma once

#include <string>
#include <tuple>

#include "engine/json_record.h"
#include "flowchart/command.h"

namespace game {

class HideAllDialogs : public flowchart::Command {
public:
    float waitBeforeNextBlock = 0;  // kept for content; the story goes on at once

    static constexpr auto Fields() {
        return std::tuple{engine::Field("waitBeforeNextBlock", &HideAllDialogs::waitBeforeNextBlock)};
    }

    std::string_view TypeName() const override { return "HideAllDialogs"; }
    /// Every SayDialogNew of the scene (closed ones too), in the engine's order, is closed by the
    /// WriterAnimatorPlayer on its object; a box without one is skipped.
    void OnEnter() override;
    std::string GetSummary() const override { return "Hide every dialogue box"; }
    engine::Color GetButtonColor() const override { return {0.72f, 0.92f, 0.96f, 1}; }
};

}  // namespace game
