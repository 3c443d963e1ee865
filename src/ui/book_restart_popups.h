// Restarting the book: the chapter-restart popup of the catalogue menu and its confirmation, which
// resets the catalogue, the appearance and first-time flags, deletes the chapter save slots and
// the book save files, and starts the game over. Gems and keys are left as they are.
#pragma once

#include <string>

#include "ui/ui_base_handler.h"

namespace game {

class ChapterResetController final : public UIPopUpBaseHandler {
public:
    void EnterState() override;
    void ExitState() override;
    /// Opens the confirmation and closes this popup; the slot is then empty while the
    /// confirmation is shown (the catalogue's own back step closes it).
    void OnChapterReset();
    /// Plays the out animation, whose end exits.
    void OnCloseButtonClicked() { AnimateOut(); }
    std::string TypeName() const override { return "ChapterResetController"; }
};

class RestartbookConfirmationPopUp final : public UIPopUpBaseHandler {
public:
    /// Seconds between the confirm button and the reload of the first scene.
    static constexpr double kLoadDelaySeconds = 0.5;
    std::string chapterId;  // the chapter reported with the reset
    std::string bookId;     // not used
    void EnterState() override;
    void ExitState() override;
    /// Resets the player's progress now and loads the first scene shortly after.
    void OnConfirmButtonClick();
    /// Plays the out animation, whose end exits.
    void OnCloseConfirmButtonClick() { AnimateOut(); }
    void ResetPlayerData();
    /// Loads the first scene of the build list.
    void LoadScene();
    std::string TypeName() const override { return "RestartbookConfirmationPopUp"; }
};

}  // namespace game
