// Chapter save slots: the scene-load step and the start block request.
#include "core/chapter_save_manager.h"

#include <fmt/format.h>

#include "core/game_manager.h"
#include "core/paid_choices.h"
#include "core/player_data_manager.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "flowchart/save_history.h"

namespace game {

std::string CurrentChapterSaveKey() {
    const CatalogSO& catalog = *PlayerDataManager::_playerDataManager()._catalogData;
    if (catalog._stories.empty() || catalog._stories.front()._books.empty()) return {};
    const Book& book = catalog._stories.front()._books.front();
    const int index = book._currentChapterIndex;
    if (index < 0 || index >= static_cast<int>(book._chapters.size())) return {};
    return book._chapters[static_cast<std::size_t>(index)]._flowchartSaveKey;
}

void ChapterSaveManager::RequestStartBlock() {
    PaidChoices::Clear(chapterName);  // a chapter played from its beginning is paid for afresh
    Invoke([this] { ExecuteStartBlock(); }, kStartBlockDelay);
}

void ChapterSaveManager::ResumeSlot(const std::string& key) {
    if (Load(key)) return;
    // A slot that is missing or damaged must not leave the player in an empty chapter.
    engine::log::Warning(fmt::format("Chapter slot \"{}\" could not be resumed; the chapter starts from its start point",
                                     key));
    RequestStartBlock();
}

void ChapterSaveManager::OnSceneLoaded(engine::Scene& /*scene*/, engine::LoadSceneMode mode) {
    activeScene = GetEngine().Scenes().ActiveSceneName();
    chapterName = CurrentChapterSaveKey();
    if (mode == engine::LoadSceneMode::Additive || HasPendingAction() || activeScene == kCatalogSceneName) return;

    SetPendingAction([this] { RequestStartBlock(); });

    if (chapterName.empty()) {
        engine::log::Warning(fmt::format("Scene '{}': the catalogue has no current chapter, so it has no save slot",
                                         activeScene));
    } else {
        // The history is the run's, shared by every scene: it may be empty (a new run) or end in
        // another chapter's save point. Either would replace this chapter's saved place with a
        // place it cannot resume, so the slot is written only with a save point of this scene.
        const flowchart::SavePointData* latest = flowchart::SaveHistory::Instance().LatestSavePoint();
        if (latest && latest->sceneName == activeScene) Save(chapterName);
    }

    GameManager* gameManager = GameManager::GameManager_();
    if (!gameManager || !gameManager->GameToMainCatalog()) return;
    if (!chapterName.empty()) SetPendingAction([this, key = chapterName] { ResumeSlot(key); });
    if (gameManager->isResetClicked) {
        SetPendingAction([this] { RequestStartBlock(); });
        gameManager->isResetClicked = false;
    }
    gameManager->SetGameToMainCatalog(false);
}

}  // namespace game
