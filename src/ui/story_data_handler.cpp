// The story list.
#include "ui/story_data_handler.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/player_data_manager.h"
#include "ui/book_data_handler.h"
#include "ui/in_game_ui_controller.h"
#include "ui/ui_manager.h"

namespace game {

void StoryDataHandler::EnterState() {
    // After a finished chapter the list is never shown: the other panels are opened and index
    // keeps its old value.
    if (UIManager::isLastSceneComplete()) {
        LoadChapterPanelOnLavelEnd();
        return;
    }
    ShowRoot(true);
    index = PlayerDataManager::_playerDataManager()._catalogData->_currentStoryIndex;
    SetStoryUIData();
}

void StoryDataHandler::ExitState() { ShowRoot(false); }

void StoryDataHandler::SetStoryUIData() {
    const auto& stories = PlayerDataManager::_playerDataManager()._catalogData->_stories;
    // front() on an empty vector is undefined, so each level is checked first; the card then keeps
    // the text it had.
    if (_storyData.empty() || stories.empty() || stories.front()._books.empty()) return;
    const Book& book = stories.front()._books.front();
    // With 10 chapters, index 3 gives "Chapter 4 of 10" and index 10 is held at 10. The upper
    // bound is kept at 1 or more because std::clamp needs it not to be below the lower one.
    const int total = static_cast<int>(book._chapters.size());
    // The card tells where the reader stands in the book: the chapter to read next, or the last
    // one once the book is finished.
    const int position = std::clamp(book._currentChapterIndex + 1, 1, std::max(total, 1));
    auto& card = _storyData.front();
    if (auto* status = card._storyStatusText.Get()) status->text = fmt::format("Chapter {} of {}", position, total);
    if (auto* title = card._storyTitleText.Get(); title && !card._storyName.empty()) title->text = card._storyName;
}

void StoryDataHandler::LoadChapterPanelOnLavelEnd() {
    ExitState();
    // A missing link in this chain skips only the feedback popup; the book panel below still
    // opens.
    auto* registry = InGameUIController::inGameUIController();
    auto* popups = registry ? registry->_popupController.Get() : nullptr;
    if (auto* feedback = popups ? popups->_chapterFeedbackHandler.Get() : nullptr) feedback->EnterState();
    auto* manager = UIManager::_uiManager();
    if (manager) {
        if (auto* book = manager->_bookDataHandler.Get()) book->EnterState();
        manager->GetCurrentBookProgress(PlayerDataManager::_playerDataManager()._catalogData->_currentStoryIndex);
    }
    // Cleared last, so the panels entered above still see the flag set. It is cleared without a
    // manager too, and the next EnterState shows the list again.
    UIManager::SetIsLastSceneComplete(false);
}

}  // namespace game
