// The command that restarts the chapter: the history and the chapter's slot are emptied and the
// save manager's start scene is loaded again, so the chapter begins at its start point.
#pragma once

#include <tuple>

#include "flowchart/command.h"

namespace game {

class RestartChapter : public flowchart::Command {
public:
    static constexpr auto Fields() { return std::tuple{}; }

    std::string_view TypeName() const override { return "RestartChapter"; }
    /// Without a save manager or without a start scene: one error line, nothing is loaded and
    /// the block does not continue.
    void OnEnter() override;
    std::string GetSummary() const override { return "Restart Chapter"; }
    engine::Color GetButtonColor() const override { return {0.9f, 0.9f, 0.9f, 1}; }
};

}  // namespace game
