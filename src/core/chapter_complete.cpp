// Recording a finished chapter.
#include "core/chapter_complete.h"

#include <fmt/format.h>

#include "core/chapter_save_manager.h"
#include "core/game_manager.h"
#include "core/paid_choices.h"
#include "core/player_data_manager.h"

namespace game {

void ChapterComplete::OnEnter() {
    PlayerDataManager& data = PlayerDataManager::_playerDataManager();
    CatalogSO& catalog = catalogSO ? *catalogSO : *data._catalogData;
    const bool storyExists = storyIndex >= 1 && storyIndex <= static_cast<int>(catalog._stories.size());
    const bool bookExists =
        storyExists && bookIndex >= 1 &&
        bookIndex <= static_cast<int>(catalog._stories[static_cast<std::size_t>(storyIndex - 1)]._books.size());
    if (!bookExists) {
        // Moving nothing and marking the chapter ended would show it as playable again for a key.
        Diagnostic(fmt::format("the catalogue has no book {} in story {}", bookIndex, storyIndex),
                   "set storyIndex and bookIndex, both counted from 1, to the chapter's book");
        Continue();
        return;
    }
    Book& book = catalog._stories[static_cast<std::size_t>(storyIndex - 1)]._books[static_cast<std::size_t>(bookIndex - 1)];
    // The finished run's payments end with it: a replay of the chapter is a new run.
    PaidChoices::Clear(CurrentChapterSaveKey());
    book._currentChapterIndex = completedChapterIndex;
    data.SavePlayerData();
    if (GameManager* gameManager = GameManager::GameManager_()) {
        gameManager->SetChapterEnd(true);
    } else {
        data._playerGameData->_chapterEnd = true;
    }
    Continue();
}

}  // namespace game
