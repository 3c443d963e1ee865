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

namespace {
// The current chapter of the first book of the first story, or nullptr when there is none.
const Chapter* CurrentChapter() {
    const CatalogSO& catalog = *PlayerDataManager::_playerDataManager()._catalogData;
    if (catalog._stories.empty() || catalog._stories.front()._books.empty()) return nullptr;
    const Book& book = catalog._stories.front()._books.front();
    const int index = book._currentChapterIndex;
    if (index < 0 || index >= static_cast<int>(book._chapters.size())) return nullptr;
    return &book._chapters[static_cast<std::size_t>(index)];
}
}  // namespace

std::string CurrentChapterSaveKey() {
    const Chapter* chapter = CurrentChapter();
    return chapter ? chapter->_flowchartSaveKey : std::string();
}

bool CurrentChapterInProgress() {
    const Chapter* chapter = CurrentChapter();
    return chapter && chapter->_chapterStatus == ChapterStatus::Resume;
}

void ChapterSaveManager::RequestStartBlock() {
    PaidChoices::Clear(chapterName);  // a chapter played from its beginning is paid for afresh
    Invoke([this] { ExecuteStartBlock(); }, kStartBlockDelay);
}

void ChapterSaveManager::ResumeSlot(const std::string& key) {
    // A chapter left before its first save point was reached has no slot yet: it simply begins.
    if (!SaveDataExists(key)) {
        engine::log::Info(fmt::format("Chapter slot \"{}\" holds no place yet; the chapter starts from its start point",
                                      key));
        RequestStartBlock();
        return;
    }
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

    // The place is resumed when the player left the chapter for the catalogue in this run, or
    // when the catalogue shows the chapter as in progress (RESUME): the run that left it may have
    // been closed, killed or crashed since, and only the slot on disk knows where it stood.
    GameManager* gameManager = GameManager::GameManager_();
    const bool leftForCatalogue = gameManager && gameManager->GameToMainCatalog();
    if (!chapterName.empty() && (leftForCatalogue || CurrentChapterInProgress()))
        SetPendingAction([this, key = chapterName] { ResumeSlot(key); });
    if (!leftForCatalogue) return;
    if (gameManager->isResetClicked) {
        SetPendingAction([this] { RequestStartBlock(); });
        gameManager->isResetClicked = false;
    }
    gameManager->SetGameToMainCatalog(false);
}

}  // namespace game
