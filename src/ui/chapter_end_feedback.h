// The story command that asks for chapter feedback from inside a chapter: it opens the feedback
// popup and waits until the popup reports the feedback done, then the story carries on.
#pragma once

#include <string>
#include <tuple>

#include "engine/event.h"
#include "engine/json_record.h"
#include "flowchart/command.h"
#include "flowchart/object_ref.h"

namespace game {

class ChapterFeedBackController;

class ChapterEndFeedback : public flowchart::Command {
public:
    /// The popup to open; empty or not found: the popup registry's feedback popup.
    flowchart::ObjectRef _chapterFeedbackController;

    static constexpr auto Fields() {
        return std::tuple{engine::Field("_chapterFeedbackController", &ChapterEndFeedback::_chapterFeedbackController)};
    }

    std::string_view TypeName() const override { return "ChapterEndFeedback"; }
    /// Opens the popup and continues when it raises onFeedBackCompleted. With no popup to open
    /// the story continues at once (with a log line), so it is never left waiting.
    void OnEnter() override;
    /// Closes the popup if the block leaves this command while it is still open.
    void OnExit() override;
    void OnDisable() override { completed_.Disconnect(); }
    std::string GetSummary() const override;
    engine::Color GetButtonColor() const override { return {1, 108 / 255.f, 1, 1}; }

private:
    ChapterFeedBackController* Popup() const;
    engine::Connection completed_;
};

}  // namespace game
