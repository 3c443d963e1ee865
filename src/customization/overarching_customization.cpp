// The overarching menu's flow between the HUD, the menu and the two standard panels.
#include "customization/overarching_customization.h"

#include <fmt/format.h>

#include "core/game_manager.h"
#include "customization/character_new.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "flowchart/flowchart.h"
#include "flowchart/stage.h"
// The in-game HUD raises the click event of its customisation button.
#if __has_include("ui/in_game_hud_controller.h")
#include "ui/in_game_hud_controller.h"
// Set only when the HUD's header is found at compile time. Without it the controller still builds,
// but nothing subscribes to the HUD's click, and `inGameHud` and `_customisationUIButton` stay
// empty.
#define STORY_HAS_IN_GAME_HUD 1
#endif

namespace game {

// The handlers capture `this`, so the connections are held as members and dropped in OnDisable; a
// disabled controller reacts neither to the back key nor to a panel's confirm.
void OverarchingCustomizationController::OnEnable() {
#ifdef STORY_HAS_IN_GAME_HUD
    hudConnection_ = InGameHUDController::onOverarchingCustomization.Subscribe([this] { ShowOverarchingCustomisationPanel(); });
#endif
    backConnection_ = GameManager::onNativeBackButtonInGame.Subscribe([this] { OnBackButtonPressed(); });
    submittedConnection_ = overarchingCustomizationSubmited.Subscribe([this] { ShowOverarchingCustomizationMainMenu(); });
}

void OverarchingCustomizationController::OnDisable() {
    hudConnection_.Disconnect();
    backConnection_.Disconnect();
    submittedConnection_.Disconnect();
}

void OverarchingCustomizationController::Start() {
#ifdef STORY_HAS_IN_GAME_HUD
    // With no HUD in the scene both references stay empty, and ShowOverarchingCustomisationButton
    // then does nothing.
    if (auto* hud = GetEngine().FindObjectOfType<InGameHUDController>(true)) {
        inGameHud = hud;
        _customisationUIButton = hud->_overarchingCustomizationButton;
    }
#endif
}

// Opening sets four things that OnExit undoes as a set: the menu, the background, the `true` event
// and the flag that holds the story. A step added here needs its counterpart there.
void OverarchingCustomizationController::ShowOverarchingCustomisationPanel() {
    ShowOverarchingCustomizationMainMenu();
    ShowBackground(true);
    if (onOverarchingHairCustomizatoin.HasSubscribers()) onOverarchingHairCustomizatoin.Raise(true);
    // The HUD's button sets the flag too; opened any other way the story still must not advance.
    if (GameManager* manager = GameManager::GameManager_()) manager->isAnyUIEnableOverGame = true;
}

void OverarchingCustomizationController::ShowOverarchingCustomizationMainMenu() {
    if (auto* menu = _mainMenuPanel.Get()) menu->Show();
}

// Swaps the menu for the panel. The story flag is not touched, so the story stays held while the
// player moves between menu and panels.
void OverarchingCustomizationController::ShowHairsCustomisationPanel() {
    ShowBackground(true);
    if (auto* panel = _hairsCustomisationPanel.Get()) panel->Show();
    HideOverarchingCustomisationPanel();
}

void OverarchingCustomizationController::ShowOutfitsCustomisationPanel() {
    ShowBackground(true);
    if (auto* panel = _outfitsCustomisationPanel.Get()) panel->Show();
    HideOverarchingCustomisationPanel();
}

// The way back from the panel: only panel and menu change places, while the background and the
// story flag stay as they were.
void OverarchingCustomizationController::HideHairsCustomisationPanel() {
    if (auto* panel = _hairsCustomisationPanel.Get()) panel->Hide();
    ShowOverarchingCustomizationMainMenu();
    engine::log::Info("Overarching hair panel closed");
}

void OverarchingCustomizationController::HideOutfitsCustomisationPanel() {
    if (auto* panel = _outfitsCustomisationPanel.Get()) panel->Hide();
    ShowOverarchingCustomizationMainMenu();
    engine::log::Info("Overarching outfit panel closed");
}

// The hide already brings the menu back. The full opening after it also turns the background on,
// sets the flag and raises `true` once more, so subscribers must accept a repeated `true`.
void OverarchingCustomizationController::ChoosePlayerOverachingHairCustomization() {
    HideHairsCustomisationPanel();
    ShowOverarchingCustomisationPanel();
}

void OverarchingCustomizationController::ChoosePlayerOverachingOutfitCustomization() {
    HideOutfitsCustomisationPanel();
    ShowOverarchingCustomisationPanel();
}

void OverarchingCustomizationController::ShowBackground(bool isShown) {
    if (auto* background = _background.Get()) background->SetActive(isShown);
}

void OverarchingCustomizationController::HideOverarchingCustomisationPanel() {
    if (auto* menu = _mainMenuPanel.Get()) menu->Hide();
}

// Closes only the menu, not a hair or outfit panel; OnBackButtonPressed therefore calls it only
// while the menu is the thing shown.
void OverarchingCustomizationController::OnExit() {
    HideOverarchingCustomisationPanel();
    ShowBackground(false);
    if (onOverarchingHairCustomizatoin.HasSubscribers()) onOverarchingHairCustomizatoin.Raise(false);
    if (GameManager* manager = GameManager::GameManager_()) manager->isAnyUIEnableOverGame = false;
}

bool OverarchingCustomizationController::IsMenuOpen() const {
    const auto* menu = _mainMenuPanel.Get();
    return menu && menu->IsShown();
}

// A back press the menu answers is taken: the story under it must not also go home.
void OverarchingCustomizationController::OnBackButtonPressed() {
    // One press undoes one step: from the hair panel the first press returns to the menu, and the
    // next one closes the menu and releases the story.
    if (IsMenuOpen()) {
        OnExit();
    } else if (auto* hair = _hairsCustomisationPanel.Get(); hair && hair->IsShown()) {
        HideHairsCustomisationPanel();
    } else if (auto* outfit = _outfitsCustomisationPanel.Get(); outfit && outfit->IsShown()) {
        HideOutfitsCustomisationPanel();
    } else {
        // Nothing of this flow is open, so the click flag is left untouched for whoever else
        // answers the back key.
        return;
    }
    if (GameManager* manager = GameManager::GameManager_()) manager->SetNativeBackButtonClick(false);
}

void OverarchingCustomizationController::ShowOverarchingCustomisationButton() {
    if (auto* button = _customisationUIButton.Get()) button->SetActive(true);
}

// ---- commands ----

void OverarchingCustomization::OnEnter() {
    auto* character = characterNew.Get<CharacterNew>();
    auto* onStage = stage.Get<flowchart::Stage>();
    // A missing character or stage is only logged. The null is still handed to both panels,
    // replacing what an earlier command gave them.
    if (!character) engine::log::Info("Character is null");
    if (!onStage) engine::log::Info("Stage is null");
    if (auto* hair = hairOverarching.Get<CharacterCustomizationHairsUIHandler>()) {
        hair->SetPlayer(character);
        hair->SetStage(onStage);
    }
    if (auto* outfit = outfitOverarching.Get<CharacterCustomizationOutfitUIHandler>()) {
        outfit->SetPlayer(character);
        outfit->SetStage(onStage);
    }
    // Reached whatever was missing above, so an unset reference cannot stall the story here.
    Continue();
}

// Looks only at whether the references were filled in, not at whether they resolve to a
// CharacterNew or a Stage as OnEnter needs.
std::string OverarchingCustomization::GetSummary() const {
    if (characterNew.Empty()) return "Character cannot be null";
    if (stage.Empty()) return "Stage cannot be null";
    return "Character and Stage is already assign";
}

namespace {
// Searches by object name at each call. Null stands for three cases: no flowchart, no such object,
// or an object without the controller.
OverarchingCustomizationController* FindController(const flowchart::Command& command) {
    const flowchart::Flowchart* chart = command.GetFlowchart();
    if (!chart) return nullptr;
    engine::GameObject* canvas = chart->GetEngine().Find(kOverarchingCanvasObject);
    return canvas ? canvas->GetComponent<OverarchingCustomizationController>() : nullptr;
}
}  // namespace

void ShowOverarchingCustomisationButton::OnEnter() {
    if (auto* controller = FindController(*this)) {
        // With the flag off this calls the controller's hide, whose body is empty, so the button
        // keeps its state.
        if (_showOverachingCustomizeButton) controller->ShowOverarchingCustomisationButton();
        else controller->HideOverarchingCustomisationButton();
    } else {
        Diagnostic(fmt::format("no {} in the scene", kOverarchingCanvasObject), "build the overarching customisation");
    }
    Continue();
}

void HideOverarchingCustomisationButton::OnEnter() {
    // Unlike the show command, a missing controller passes without a diagnostic.
    if (auto* controller = FindController(*this)) controller->HideOverarchingCustomisationButton();
    Continue();
}

}  // namespace game
