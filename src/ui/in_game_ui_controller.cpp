// The popup registry.
#include "ui/in_game_ui_controller.h"

#include <fmt/format.h>

#include "core/game_manager.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/static_state.h"

namespace game {

namespace {
// The reference is weak, so registration does not keep the controller alive.
struct Registry {
    engine::Weak<InGameUIController> instance;
    engine::StaticReset reset{[this] { instance.Reset(); }};
};
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}
}  // namespace

InGameUIController* InGameUIController::inGameUIController() { return TheRegistry().instance.Get(); }

void InGameUIController::Awake() {
    auto& registry = TheRegistry();
    // Only another live instance makes this one a duplicate; once the earlier one is gone, a new
    // registry takes its place.
    if (auto* live = registry.instance.Get(); live && live != this) {
        // Set before the destroy request, because OnEnable tests it to keep a duplicate from
        // hiding the effects object or subscribing to the events.
        duplicate_ = true;
        engine::log::Trace(fmt::format("InGameUIController: one is registered already, '{}' removes itself",
                                       gameObject().name()));
        GetEngine().Destroy(gameObject());
        return;
    }
    registry.instance = this;
    // Only an object without a parent is marked to persist; a nested registry is left to its
    // parent's lifetime.
    if (!gameObject().Parent()) GetEngine().Scenes().DontDestroyOnLoad(gameObject());
}

void InGameUIController::OnEnable() {
    if (duplicate_) return;
    if (auto* vfx = _vfxObject.Get()) vfx->SetActive(false);
    // Both handlers capture this, so the connections are kept for OnDisable to cut; a disabled
    // registry then hears neither popups nor the back key.
    popUpConnection_ = UIPopUpBaseHandler::onPopUpLoad.Subscribe(
        [this](UIPopUpBaseHandler* popup, bool isActive) { OnNativeBackPress(popup, isActive); });
    backConnection_ = GameManager::onNativeBackButtonInGame.Subscribe([this] { OnBackButtonPressed(); });
}

void InGameUIController::OnDisable() {
    popUpConnection_.Disconnect();
    backConnection_.Disconnect();
}

void InGameUIController::OnDestroy() {
    // A duplicate on its way out must not clear the registration of the live instance.
    if (TheRegistry().instance.Get() == this) TheRegistry().instance.Reset();
}

void InGameUIController::OnNativeBackPress(UIPopUpBaseHandler* uiPopUpBaseHandler, bool isActive) {
    engine::log::Trace(fmt::format("InGameUIController: popup {} {}",
                                   uiPopUpBaseHandler ? uiPopUpBaseHandler->TypeName() : std::string("(none)"),
                                   isActive ? "opened" : "closed"));
    if (isActive)
        uiPopUpBases[0] = uiPopUpBaseHandler;
    else
        uiPopUpBases[0].Reset();
}

// A popup that the back key closes takes the press: in a chapter the story must not also go home.
void InGameUIController::OnBackButtonPressed() {
    // The pointer is taken before ExitState, since a popup announcing its close empties the slot.
    auto* open = OpenPopUp();
    if (!open) return;
    open->ExitState();
    // Storing the frame number makes the answer expire by itself: a press closed in frame 120 is
    // reported as answered in frame 120 and no longer in 121.
    answeredFrame_ = static_cast<long long>(GetEngine().GetTime().frameCount);
    if (GameManager* manager = GameManager::GameManager_()) manager->SetNativeBackButtonClick(false);
}

bool InGameUIController::AnsweredBackThisFrame() const {
    return answeredFrame_ == static_cast<long long>(GetEngine().GetTime().frameCount);
}

}  // namespace game
