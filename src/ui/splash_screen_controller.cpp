// The splash.
#include "ui/splash_screen_controller.h"

#include <cmath>

#include "core/game_manager.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "ui/hud_controller.h"
#include "ui/ui_manager.h"

namespace game {

void SplashScreenController::Awake() { skipSplash_ = UIManager::isLastSceneComplete(); }

void SplashScreenController::Start() {
    if (skipSplash_) ExitState();
    // Runs after an early exit too, but leaves exited_ set, so Update stays idle and the splash
    // does not start again.
    Reset();
}

void SplashScreenController::Reset() {
    FillTime = 0;
    fillAmount = 0;
    if (auto* bar = LoadingImage.Get()) bar->fillAmount = 0;
}

void SplashScreenController::EnterState() { ShowRoot(true); }

void SplashScreenController::Update() {
    if (exited_) return;
    FillTime += static_cast<float>(GetEngine().GetTime().deltaTime);
    fillAmount = LoadingTime > 0 ? FillTime / static_cast<float>(LoadingTime) : 1.f;
    if (auto* bar = LoadingImage.Get()) bar->fillAmount = fillAmount;
    // Each frame schedules its own check one second ahead, so none runs during the first second.
    Invoke([this] { Load(); }, 1.0, "Load");
}

void SplashScreenController::Load() {
    if (exited_) return;
    // With LoadingTime 3 this holds while FillTime is above 2 and at most 3, so the splash ends at
    // the first check past two seconds.
    if (static_cast<int>(std::ceil(FillTime)) == LoadingTime) ExitState();
}

void SplashScreenController::ExitState() {
    if (exited_) return;
    // Set before anything else, so a call that comes back here while the HUD is being entered
    // returns at once.
    exited_ = true;
    // Drops the checks that earlier frames have scheduled and that are still waiting.
    CancelInvoke("Load");
    ShowRoot(false);
    engine::log::Trace("SplashScreenController: splash done");
    if (auto* manager = UIManager::_uiManager()) {
        if (auto* hud = manager->_hudController.Get()) hud->EnterState();
    }
    auto* gameManager = GameManager::GameManager_();
    bool returned = gameManager && (gameManager->GameToMainCatalog() || gameManager->NativeBackButtonClick());
    if (!returned)
        UIManager::onCatalogMenuButtonSet.Raise(true, UIManager::isLastSceneComplete());
    else
        UIManager::onCatalogMenuButtonSet.Raise(true, true);
}

}  // namespace game
