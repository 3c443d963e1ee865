// The chapter feedback command.
#include "ui/chapter_end_feedback.h"

#include <fmt/format.h>

#include "engine/log.h"
#include "ui/chapter_feed_back_controller.h"
#include "ui/in_game_ui_controller.h"
#include "ui/popup_ui_controller.h"

namespace game {

// Opens the feedback popup for a story command and holds the story until the popup reports
// completion. The command's own reference wins over the registry's popup, and a null result makes
// OnEnter continue at once. OnExit looks the popup up again, as no pointer is kept.
ChapterFeedBackController* ChapterEndFeedback::Popup() const {
    if (auto* own = _chapterFeedbackController.Get<ChapterFeedBackController>()) return own;
    auto* registry = InGameUIController::inGameUIController();
    auto* popups = registry ? registry->_popupController.Get() : nullptr;
    return popups ? popups->_chapterFeedbackHandler.Get() : nullptr;
}

void ChapterEndFeedback::OnEnter() {
    auto* popup = Popup();
    if (!popup) {
        engine::log::Error(fmt::format("{}: no feedback popup to open; set _chapterFeedbackController", Describe()));
        Continue();
        return;
    }
    // The event is static, so the subscription is dropped on its first raise and the story
    // continues only if this command is still executing.
    completed_ = ChapterFeedBackController::onFeedBackCompleted.Subscribe([this] {
        completed_.Disconnect();
        if (IsExecuting()) Continue();
    });
    popup->EnterState();
}

void ChapterEndFeedback::OnExit() {
    completed_.Disconnect();
    // After a normal completion the popup is already closed, and its ExitState returns early.
    if (auto* popup = Popup()) popup->ExitState();
}

std::string ChapterEndFeedback::GetSummary() const {
    return _chapterFeedbackController.Empty() ? "the popup registry's feedback popup" : _chapterFeedbackController.name;
}

}  // namespace game
