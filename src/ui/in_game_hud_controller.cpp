// The in-game HUD bar.
#include "ui/in_game_hud_controller.h"

#include <cstring>

#include <fmt/format.h>

#include "core/game_manager.h"
#include "core/player_data_manager.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/preferences.h"
#include "engine/static_state.h"
#include "engine/ui/event_system.h"
#include "flowchart/music_manager.h"
#include "ui/in_game_ui_controller.h"

namespace game {

namespace {
// One flag serves all controllers, because the accessors are static; the reset callback puts it
// back to false.
struct HUDState {
    bool isInGameMenuActive = false;
    engine::StaticReset reset{[this] { isInGameMenuActive = false; }};
};
HUDState& State() {
    static HUDState state;
    return state;
}

// Reads the first book of the first story, whichever chapter is running. The index counts from
// zero, and 0 also stands in when no player data is registered or the catalogue is empty; the
// caption adds one, so an index of 4 reads "CH 5".
int CurrentChapterIndexOfFirstBook() {
    if (!PlayerDataManager::HasRegisteredInstance()) return 0;
    const CatalogSO& catalog = *PlayerDataManager::_playerDataManager()._catalogData;
    if (catalog._stories.empty() || catalog._stories.front()._books.empty()) return 0;
    return catalog._stories.front()._books.front()._currentChapterIndex;
}
}  // namespace

bool InGameHUDController::isInGameMenuActive() { return State().isInGameMenuActive; }
void InGameHUDController::SetIsInGameMenuActive(bool value) { State().isInGameMenuActive = value; }

void InGameHUDController::Start() {
    musicManager = flowchart::MusicManager::Find(GetEngine());
    // The flag is static and outlives a HUD object, so a new HUD clears what an earlier one may
    // have left set.
    SetIsInGameMenuActive(false);
}

void InGameHUDController::ShowHUD(bool enable) {
    auto* prefs = GetEngine().Service<engine::Preferences>();
    // The gate covers hiding as well as showing: without a store, or with any value but 1, neither
    // happens.
    if (!prefs || prefs->GetInt(kCharacterInitPrefKey, 0) != 1) return;
    if (enable)
        EnterState();
    else
        ExitState();
}

void InGameHUDController::EnterState() {
    // Entering a bar that is already active replays no slide and leaves the flag and timer alone;
    // only the caption below is rewritten.
    if (auto* root = _root.Get(); root && !root->ActiveSelf()) {
        root->SetActive(true);
        // The last "out" left the bar where it slid to: bring it back in.
        Trigger("in");
        SetIsInGameMenuActive(true);
        userIdleTimer = 0;
    }
    if (auto* caption = hudText.Get())
        caption->text = fmt::format("{}{}", kHUDCaptionPrefix, CurrentChapterIndexOfFirstBook() + 1);
}

void InGameHUDController::ExitState() {
    auto* root = _root.Get();
    if (!root || !root->ActiveSelf()) return;
    // Cleared before the slide-out ends, so Update counts idle time again from here, and the reset
    // below gives it a full HUDInvokeTime to run.
    SetIsInGameMenuActive(false);
    AnimateOutOrHide();
    userIdleTimer = 0;
}

void InGameHUDController::AnimateOutOrHide() {
    // Without an animation nothing would ever end the "out": hide at once.
    if (auto* animator = _animator.Get())
        animator->SetTrigger("out");
    else
        OnHUDAnimationExitComplete();
}

void InGameHUDController::OnHUDAnimationExitComplete() {
    ShowRoot(false);
    SetIsInGameMenuActive(false);
}

void InGameHUDController::DisableHUD() { ShowRoot(false); }

bool InGameHUDController::OnAnimationEvent(const char* name) {
    // Returning false tells the caller that the event was not handled here.
    if (std::strcmp(name, "OnHUDAnimationExitComplete") != 0) return false;
    OnHUDAnimationExitComplete();
    return true;
}

void InGameHUDController::OnClickHUDArea() {
    // Update calls this before its own press test, so the same press cannot arm the hide further
    // down.
    tapOnHUD = true;
    if (!IsShown()) ShowHUD(true);
}

bool InGameHUDController::PressIsOnHUDArea() const {
    const engine::GameObject* area = hudArea.Get();
    auto* events = engine::EventSystem::Current();
    if (!area || !events || !area->ActiveInHierarchy()) return false;
    const engine::GameObject* hit = events->Raycast(GetEngine().GetInput().PointerPosition());
    // The hit object may be a button or text inside the bar, so descendants of the area count as
    // the area itself.
    return hit && (hit == area || hit->IsChildOf(*area));
}

void InGameHUDController::Update() {
    const engine::Input& input = GetEngine().GetInput();
    // The touch area reports its press before the frame's own steps, as a press handler would.
    if (input.PointerDown() && PressIsOnHUDArea()) OnClickHUDArea();

    const auto dt = static_cast<float>(GetEngine().GetTime().deltaTime);
    // The flag picks which timer runs. A hidden bar counts idle time, a shown and armed one counts
    // towards its exit, and a shown bar that is not armed counts nothing.
    if (!isInGameMenuActive()) {
        hudExitTimer = 0;
        userIdleTimer += dt;
        // While the customisation gate refuses, ShowHUD returns without resetting the timer, so
        // the call repeats each frame until the gate opens or a press starts the count again.
        if (userIdleTimer > HUDInvokeTime) ShowHUD(true);
    } else if (isReadyToHideHUD) {
        userIdleTimer = 0;
        hudExitTimer += dt;
        if (hudExitTimer > HUDExitTime) {
            ShowHUD(false);
            // Disarmed once the exit is requested, so that a later press can arm the hide again.
            isReadyToHideHUD = false;
        }
    }
    // A press off the bar restarts the idle count, but only the first one arms the hide. With
    // HUDExitTime at 4, presses at 0 and 3 seconds still let a shown bar leave just after 4
    // seconds, not 7.
    if (input.PointerDown() && !tapOnHUD) {
        userIdleTimer = 0;
        if (!isReadyToHideHUD) {
            hudExitTimer = 0;
            isReadyToHideHUD = true;
        }
    }
    // Cleared after the press test, so a press and release on the bar within one frame still does
    // not arm the hide.
    if (input.PointerUp()) tapOnHUD = false;
}

void InGameHUDController::OverarchingCustomizationButtonClick() {
    onOverarchingCustomization.Raise();
    if (auto* gameManager = GameManager::GameManager_()) gameManager->isAnyUIEnableOverGame = true;
}

void InGameHUDController::OnStoryHomeButtonClick() {
    GameManager* gameManager = GameManager::GameManager_();
    if (!gameManager) {
        engine::log::Error("InGameHUDController: no game manager, so no way home; the catalogue scene creates one");
        return;
    }
    ExitState();
    // The catalogue reads this flag when it opens (the book panel, no splash), and the chapter's
    // save manager reads it to resume the chapter next time.
    gameManager->SetGameToMainCatalog(true);
    // Saves the progress file, loads the catalogue, silences the music and reports the exit.
    gameManager->ReloadCatlogScene();
    if (auto* music = musicManager.Get()) music->StopMusic();
    chapterId = gameManager->chapterId;
}

void InGameHUDController::OnInGameSettingButtonClicked() {
    auto* registry = InGameUIController::inGameUIController();
    // A missing registry and an empty settings slot both end in the error line.
    if (auto* settings = registry ? registry->settingController.Get() : nullptr)
        settings->EnterState();
    else
        engine::log::Error("InGameHUDController: no settings popup to open; build one into the popup registry");
}

}  // namespace game
