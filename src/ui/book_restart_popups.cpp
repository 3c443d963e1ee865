// The book restart popups.
#include "ui/book_restart_popups.h"

#include <fmt/format.h>

#include "analytics/ui_analytics_manager.h"
#include "core/book_flowchart_data.h"
#include "core/game_manager.h"
#include "core/player_data_manager.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/preferences.h"
#include "ui/in_game_ui_controller.h"

namespace game {

namespace {
// The story runtime keeps its chapter save slots in this folder of the data folder.
constexpr const char* kChapterSlotsFolder = "saves";
// Preference removed by ResetPlayerData, separately from the save folders.
constexpr const char* kCharacterInitKey = "CharacterInit";
}  // namespace

void ChapterResetController::EnterState() {
    ShowRoot(true);
    Trigger("in");
    Announce(true);
}

void ChapterResetController::ExitState() {
    ShowRoot(false);
    Announce(false);
}

// The confirmation is looked up before anything changes, so if it is missing this popup simply
// stays open. Otherwise the confirmation enters first and this popup leaves last, which makes this
// popup's Announce(false) the final announcement.
void ChapterResetController::OnChapterReset() {
    auto* registry = InGameUIController::inGameUIController();
    auto* confirmation = registry ? registry->_restartConfrimation.Get() : nullptr;
    if (!confirmation) {
        engine::log::Error("ChapterResetController: the popup registry has no restart confirmation to open");
        return;
    }
    confirmation->EnterState();
    onPopUpLoad.Raise(confirmation, true);
    Trigger("out");
    ExitState();
}

void RestartbookConfirmationPopUp::EnterState() {
    ShowRoot(true);
    Trigger("in");
    Announce(true);
}

void RestartbookConfirmationPopUp::ExitState() {
    ShowRoot(false);
    Announce(false);
}

// ResetPlayerData ends with ExitState, so the popup's root is already hidden while the scene load
// waits out its delay.
void RestartbookConfirmationPopUp::OnConfirmButtonClick() {
    ResetPlayerData();
    Invoke([this] { LoadScene(); }, kLoadDelaySeconds, "LoadScene");
}

void RestartbookConfirmationPopUp::ResetPlayerData() {
    auto* gameManager = GameManager::GameManager_();
    if (gameManager) gameManager->SetResetGame(true);
    auto& data = PlayerDataManager::_playerDataManager();
    data._catalogData->ResetCatalogSOData();
    data._playerCustomizationData->RestPlayerCustomizationSOData();
    data._playerFTUData->ResetFTUData();
    // Saving follows the three resets so that the stored data is the reset state; a reset moved
    // below this line would not be in this save.
    data.SavePlayerData();

    // Cleared first so that a name from an earlier restart can't linger when there is no story, no
    // book or no valid current chapter.
    chapterId.clear();
    const auto& stories = data._catalogData->_stories;
    if (!stories.empty() && !stories.front()._books.empty()) {
        const Book& book = stories.front()._books.front();
        // Both bounds are tested before the cast to an unsigned index, where -1 would become a
        // huge position.
        if (book._currentChapterIndex >= 0 && book._currentChapterIndex < static_cast<int>(book._chapters.size()))
            chapterId = book._chapters[static_cast<std::size_t>(book._currentChapterIndex)]._chapterName;
    }

    const auto& dataFolder = GetEngine().DataFolder();
    // Joined to an empty folder, the slots path would be just "saves", relative to the working
    // directory, so nothing is deleted in that case.
    if (!dataFolder.empty()) {
        engine::DeleteRecursive(dataFolder / kChapterSlotsFolder);
        engine::DeleteRecursive(BookSavesFolder(dataFolder));
    } else {
        engine::log::Warning("RestartbookConfirmationPopUp: no data folder, no save files to delete");
    }
    UIAnalyticsManager::uiAnalyticsManager().setStory_ResetEvent(chapterId);
    // Runs whether or not a data folder exists; without a preferences service the key is left
    // alone.
    if (auto* prefs = GetEngine().Service<engine::Preferences>()) prefs->DeleteKey(kCharacterInitKey);
    // The manager is optional here as at the top: without one, the data is still reset and only
    // these flags are skipped.
    if (gameManager) {
        gameManager->SetGameToMainCatalog(true);
        gameManager->isResetClicked = true;
    }
    engine::log::Info(fmt::format("Book restarted from '{}'", chapterId));
    ExitState();
}

void RestartbookConfirmationPopUp::LoadScene() { GetEngine().Scenes().LoadScene(0); }

}  // namespace game
