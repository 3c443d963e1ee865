// The popup registry: one instance that lives across scene loads, holds the popups both scenes
// use, remembers the popup announced as open, and closes it when the device back key is pressed.
// It decides nothing about the catalogue's own panels.
#pragma once

#include <array>
#include <string>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "ui/book_restart_popups.h"
#include "ui/game_quit_popup.h"
#include "ui/notice_popups.h"
#include "ui/popup_ui_controller.h"
#include "ui/ui_base_handler.h"

namespace game {

class InGameUIController final : public engine::Component {
public:
    /// The registered registry, or nullptr before one was created: callers check.
    static InGameUIController* inGameUIController();

    engine::Weak<NoInternetConnectionController> noInternetConnectionController;
    engine::Weak<UIPopUpBaseHandler> inGameGemHUD;       // the chapter scene's gem counter, when built
    engine::Weak<UIPopUpBaseHandler> settingController;  // the settings popup, when built
    engine::Weak<ChapterResetController> _chapterRestartController;
    engine::Weak<GameQuitPopUp> _gameQuitPopUp;
    engine::Weak<RestartbookConfirmationPopUp> _restartConfrimation;
    engine::Weak<PopupUIController> _popupController;
    engine::Weak<engine::GameObject> _vfxObject;  // hidden when the registry is enabled
    /// The open-popup slot: the popup last announced as open, or empty.
    std::array<engine::Weak<UIPopUpBaseHandler>, 1> uiPopUpBases;

    /// Sets the slot to the popup when it opens, empties it when one closes (whatever it held).
    void OnNativeBackPress(UIPopUpBaseHandler* uiPopUpBaseHandler, bool isActive);
    /// Closes the popup in the slot, if it holds a live one.
    void OnBackButtonPressed();
    /// True in the frame in which a back press closed a popup: that press is answered, and the
    /// catalogue's own back steps leave it alone.
    bool AnsweredBackThisFrame() const;
    /// The popup in the slot, or nullptr.
    UIPopUpBaseHandler* OpenPopUp() const { return uiPopUpBases[0].Get(); }
    void ClearOpenPopUp() { uiPopUpBases[0].Reset(); }

    std::string TypeName() const override { return "InGameUIController"; }

protected:
    /// Registers and keeps its object across scene loads; a second registry destroys its object.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool duplicate_ = false;
    long long answeredFrame_ = -1;  // the frame whose back press closed a popup
    engine::Connection popUpConnection_;
    engine::Connection backConnection_;
};

}  // namespace game
