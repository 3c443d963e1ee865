// The catalogue's quit popups: the animated one that device back opens and closes on the story
// list, and its plain variant. Neither announces itself, so device back never closes them
// through the popup registry.
#pragma once

#include <string>

#include "engine/object.h"
#include "engine/ui/text.h"
#include "ui/ui_base_handler.h"

namespace game {

class GameQuitPopUp final : public UIPopUpBaseHandler {
public:
    /// Seconds between the quit button and the end of the application.
    static constexpr double kQuitDelaySeconds = 0.6;
    void EnterState() override;
    void ExitState() override;
    void OnKeepPlayingButtonClick();
    /// Schedules QuitGame; the popup stays shown meanwhile.
    void OnCancelButtonClick();
    void QuitGame();
    std::string TypeName() const override { return "GameQuitPopUp"; }
};

class GameQuitPopUpController final : public UIBaseHandler {
public:
    engine::Weak<engine::Text> _descriptionText;  // scene content
    void EnterState() override;
    void ExitState() override;
    void OnOkButtonClick() { ExitState(); }
    /// Quits at once.
    void OnCancelButtonClick();
    std::string TypeName() const override { return "GameQuitPopUpController"; }
};

}  // namespace game
