// Clearing the book's chapter slots after a book restart.
#include "core/save_data_new.h"

#include <fmt/format.h>

#include "core/game_manager.h"
#include "core/paid_choices.h"
#include "core/player_data_manager.h"
#include "engine/log.h"
#include "flowchart/save_manager.h"

namespace game {

// Walks the chapters of the first story's first book, clearing their paid choices and deleting the
// slots that exist. Start calls it only while the game manager reports ResetGame, and turns that
// flag off afterwards so the next chapter scene does not delete again.
std::string DeleteBookChapterSlots(flowchart::SaveManager& manager) {
    std::string deleted;
    const CatalogSO& catalog = *PlayerDataManager::_playerDataManager()._catalogData;
    if (catalog._stories.empty() || catalog._stories.front()._books.empty()) return deleted;
    for (const Chapter& chapter : catalog._stories.front()._books.front()._chapters) {
        const std::string& key = chapter._flowchartSaveKey;
        engine::log::Trace(fmt::format("Chapter slot \"{}\"", key));
        // Comes before the slot test, so a chapter without a slot still has its paid choices
        // cleared.
        PaidChoices::Clear(key);
        if (key.empty() || !manager.SaveDataExists(key)) continue;
        // Overwritten on each deletion: with slots for the first and third chapters, the third's
        // key is returned.
        deleted = key;
        manager.ClearHistory();
        manager.Delete(key);
    }
    return deleted;
}

void SaveDataNew::Start() {
    flowchart::SaveManager* manager = flowchart::SaveManager::Instance();
    if (!manager) {
        engine::log::Error(fmt::format("{}: no save manager found in the scene; add a ChapterSaveManager", name()));
        return;
    }
    GameManager* gameManager = GameManager::GameManager_();
    if (!gameManager || !gameManager->ResetGame()) return;
    DeleteBookChapterSlots(*manager);
    gameManager->SetResetGame(false);
}

}  // namespace game
