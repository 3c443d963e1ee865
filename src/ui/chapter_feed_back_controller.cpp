// The chapter feedback popup.
#include "ui/chapter_feed_back_controller.h"

#include <algorithm>

#include <fmt/format.h>

#include "analytics/analytics_outbox.h"
#include "core/game_manager.h"
#include "core/player_data_manager.h"
#include "engine/analytics_service.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "ui/book_data_handler.h"
#include "ui/chapter_end_pop_up_controller.h"
#include "ui/in_game_ui_controller.h"
#include "ui/popup_ui_controller.h"
#include "ui/ui_manager.h"

namespace game {

namespace {

const Book* FirstBook() {
    const auto& stories = PlayerDataManager::_playerDataManager()._catalogData->_stories;
    if (stories.empty() || stories.front()._books.empty()) return nullptr;
    return &stories.front()._books.front();
}

}  // namespace

void ChapterFeedBackController::EnterState() {
    ShowRoot(true);
    Trigger("in");
    HighlightRating(-1);
    // Each chapter's feedback starts blank: a comment left from an earlier opening would
    // otherwise unlock the submit button before the player has said anything this time.
    if (auto* field = _feedBackInputField.Get()) field->SetTextWithoutNotify("");
    PlaySound(_panelInAudioBehaviourType);
    SetSubmitEnabled(false);
    open_ = true;
    closing_ = false;
    Announce(true);
    if (typingCheck_) StopCoroutine(typingCheck_);
    typingCheck_ = StartCoroutine(TypingCheck());
}

void ChapterFeedBackController::ExitState() {
    // The back key and a story command may both close an open popup; the second close is a no-op.
    if (!open_) return;
    open_ = false;
    if (typingCheck_) StopCoroutine(typingCheck_);
    typingCheck_ = {};
    PlaySound(_panelaOutAudioBehaviourType);
    ShowRoot(false);
    // Announce the close before the closing popup announces its opening, or the popup registry
    // would forget the closing popup and the back key could not close it.
    Announce(false);

    if (BookFinished()) {
        auto* registry = InGameUIController::inGameUIController();
        auto* popups = registry ? registry->_popupController.Get() : nullptr;
        if (auto* end = popups ? popups->_chapterEndPopUpController.Get() : nullptr) end->EnterState();
        else engine::log::Error("ChapterFeedBackController: the popup registry has no chapter-end popup to open");
    }
    // Inside a chapter there is no book panel: the story carries on under the closed popup.
    if (auto* manager = UIManager::_uiManager())
        if (auto* book = manager->_bookDataHandler.Get()) book->EnterState();
    onFeedBackCompleted.Raise();
}

void ChapterFeedBackController::OnRatingButtonClick(int _feedbackChoiceIndex) {
    feedbackChoice = _feedbackChoiceIndex;
    HighlightRating(_feedbackChoiceIndex);
    SetSubmitEnabled(true);
}

void ChapterFeedBackController::OnSubmitButtonClick() {
    // The out animation takes a moment; a second tap in it must not pay the reward twice.
    if (!open_ || closing_) return;
    closing_ = true;
    SetSubmitEnabled(false);
    SendFeedback();
    if (auto* gameManager = GameManager::GameManager_()) {
        const int reward = PlayerDataManager::_playerDataManager()._playerGameData->_chapterEndGemValue;
        gameManager->SaveCurrency(reward, 0, CurrencyConsume::Add);
    } else {
        engine::log::Error("ChapterFeedBackController: no game manager, the feedback reward is not granted");
    }
    AnimateOut();
}

void ChapterFeedBackController::OnCloseButtonClick() {
    if (!open_ || closing_) return;
    closing_ = true;
    AnimateOut();
}

engine::Routine ChapterFeedBackController::TypingCheck() {
    for (;;) {
        auto* field = _feedBackInputField.Get();
        if ((field && !field->text.empty()) || SubmitEnabled()) {
            SetSubmitEnabled(true);
            co_return;
        }
        SetSubmitEnabled(false);
        co_await engine::WaitForSeconds{kTypingCheckSeconds};
    }
}

void ChapterFeedBackController::SetSubmitEnabled(bool enabled) {
    if (auto* submit = _submitButton.Get()) submit->interactable = enabled;
}

bool ChapterFeedBackController::SubmitEnabled() const {
    auto* submit = _submitButton.Get();
    return submit && submit->interactable;
}

// A rating reads as stars: every one up to the picked one is lit.
void ChapterFeedBackController::HighlightRating(int index) {
    for (std::size_t i = 0; i < buttonRatingBg.size(); ++i)
        if (auto* image = buttonRatingBg[i].Get()) image->gameObject().SetActive(static_cast<int>(i) <= index);
}

bool ChapterFeedBackController::BookFinished() {
    const Book* book = FirstBook();
    return book && !book->_chapters.empty() &&
           book->_currentChapterIndex >= static_cast<int>(book->_chapters.size());
}

std::string ChapterFeedBackController::RatedChapterName() {
    const Book* book = FirstBook();
    if (!book || book->_chapters.empty()) return {};
    // Completing a chapter moves the index on to the next one and marks that no chapter is in
    // progress, so the chapter just read stands one before it. A story may also ask for feedback
    // before it records the completion: then the chapter is still the current one.
    auto* gameManager = GameManager::GameManager_();
    const bool completed = !gameManager || gameManager->ChapterEnd();
    const int last = static_cast<int>(book->_chapters.size()) - 1;
    const int index = std::clamp(book->_currentChapterIndex - (completed ? 1 : 0), 0, last);
    return book->_chapters[static_cast<std::size_t>(index)]._chapterName;
}

void ChapterFeedBackController::SendFeedback() {
    auto* field = _feedBackInputField.Get();
    SendAnalyticsEvent(GetEngine().Service<engine::AnalyticsService>(),
                       {kCustomerFeedBackEvent,
                        {{"ChapterID", RatedChapterName()},
                         {"FeedBackValue", fmt::format("{}", feedbackChoice)},
                         {"CustomerFeedbackText", field ? field->text : std::string()}},
                        false});
}

}  // namespace game
