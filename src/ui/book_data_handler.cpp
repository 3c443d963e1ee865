// The book panel.
#include "ui/book_data_handler.h"

#include "analytics/analytics_vocabulary.h"
#include "analytics/ui_analytics_manager.h"
#include "core/player_data_manager.h"
#include "engine/log.h"
#include "ui/chapter_data_handler.h"
#include "ui/in_game_ui_controller.h"

namespace game {

// The pointer goes straight into _booksData, so it holds only until that vector is resized. Null
// means index has no entry, which callers must handle.
BooksData* BookDataHandler::Entry() {
    if (index < 0 || index >= static_cast<int>(_booksData.size())) return nullptr;
    return &_booksData[static_cast<std::size_t>(index)];
}

void BookDataHandler::EnterState() {
    const CatalogSO& catalog = *PlayerDataManager::_playerDataManager()._catalogData;
    // Must come before Entry(), which reads index; ExitState later uses the same value to find the
    // panel to hide.
    index = catalog._currentStoryIndex;
    ShowRoot(true);
    BooksData* entry = Entry();
    if (entry) {
        if (auto* panel = entry->_bookPanel.Get()) panel->SetActive(true);
        if (auto* title = entry->_bookTitleText.Get(); title && !entry->_bookName.empty()) title->text = entry->_bookName;
        auto* carousel = entry->_chapterSelection.Get();
        if (carousel && carousel->PageCount() > 0) {
            const auto& stories = catalog._stories;
            // Entry() has already shown that index is not negative, but it was checked against
            // _booksData, not the catalogue's books, so the upper bound needs its own test.
            if (!stories.empty() && index < static_cast<int>(stories.front()._books.size()))
                carousel->startingScreen = stories.front()._books[static_cast<std::size_t>(index)]._currentChapterIndex;
            SetChapterUIData();
        }
    } else {
        engine::log::Warning("BookDataHandler: no book entry for the current story");
    }
    UIAnalyticsManager::uiAnalyticsManager().setScreenEvent(Screens::FTUE_Catalog_Entered().Value());
}

// The root is hidden even when index has no entry; only the book's own panel depends on one.
void BookDataHandler::ExitState() {
    ShowRoot(false);
    if (BooksData* entry = Entry()) {
        if (auto* panel = entry->_bookPanel.Get()) panel->SetActive(false);
    }
}

void BookDataHandler::SetChapterUIData() {
    BooksData* entry = Entry();
    auto* carousel = entry ? entry->_chapterSelection.Get() : nullptr;
    auto* content = carousel ? carousel->content.Get() : nullptr;
    const auto& stories = PlayerDataManager::_playerDataManager()._catalogData->_stories;
    if (!content || stories.empty() || stories.front()._books.empty()) return;
    const auto& chapters = stories.front()._books.front()._chapters;
    const int total = static_cast<int>(chapters.size());
    // Stops at the shorter of the two lists: with 5 cards and 3 chapters, cards 0 to 2 are filled
    // and the other two keep what they had. The total passed on is the chapter count, 3, not the
    // number of cards.
    for (std::size_t i = 0; i < content->ChildCount() && i < chapters.size(); ++i) {
        // A child without the component is skipped but still uses up its position, so child i is
        // paired with chapter i regardless.
        if (auto* card = content->Child(i)->GetComponent<ChapterDataHandler>())
            card->Fill(chapters[i], static_cast<int>(i), total, lockImage, coverFallback);
    }
}

// The registry, its popup controller and the notice may each be missing; whichever is null, the
// click ends in the same error log.
void BookDataHandler::OnLockChapterClicked() {
    auto* registry = InGameUIController::inGameUIController();
    auto* popups = registry ? registry->_popupController.Get() : nullptr;
    if (auto* notice = popups ? popups->_chapterLock.Get() : nullptr)
        notice->EnterState();
    else
        engine::log::Error("BookDataHandler: no chapter-locked notice to open");
}

}  // namespace game
