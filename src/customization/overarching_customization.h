// The overarching customisation: a small menu, opened from the in-game HUD's button during a
// chapter, from which the player re-dresses the character in collected hair styles and outfits
// through the standard hair and outfit panels, and the three story commands that connect to it.
#pragma once

#include <string>
#include <tuple>

#include "customization/initial_customization.h"
#include "customization/layered_portrait_events.h"
#include "engine/event.h"
#include "engine/json_record.h"
#include "engine/object.h"
#include "flowchart/command.h"
#include "flowchart/object_ref.h"

namespace game {

/// The scene object that carries the controller.
inline constexpr const char* kOverarchingCanvasObject = "OverarchingCustomisationCanvas";

/// The menu: a preview of the current look and the ways into the two panels.
class OverarchingCustomizationMainMenu final : public CharacterInitialCustomization {
public:
    std::string TypeName() const override { return "OverarchingCustomizationMainMenu"; }
};

class OverarchingCustomizationController final : public engine::Component {
public:
    // Raised by this controller: true when the menu opens, false when it closes.
    static inline engine::StaticEvent<bool> onOverarchingHairCustomizatoin;
    // Raised by the standard hair and outfit panels after a confirm; the layered portraits re-dress.
    static inline engine::StaticEvent<CharacterNew*, flowchart::Stage*>& overarchingCustomizationDone =
        LayeredPortraitEvents::overarchingCustomizationDone;
    // Raised by the standard panels after a confirm or a decline in the overarching flow.
    static inline engine::StaticEvent<> overarchingCustomizationSubmited;

    engine::Weak<OverarchingCustomizationMainMenu> _mainMenuPanel;
    engine::Weak<CharacterCustomizationHairsUIHandler> _hairsCustomisationPanel;
    engine::Weak<CharacterCustomizationOutfitUIHandler> _outfitsCustomisationPanel;
    engine::Weak<engine::GameObject> _background;
    engine::Weak<engine::Component> inGameHud;                 // the in-game HUD, found at the first frame
    engine::Weak<engine::GameObject> _customisationUIButton;  // the HUD's button, taken at the first frame

    /// Opens the menu over the story.
    void ShowOverarchingCustomisationPanel();
    void ShowOverarchingCustomizationMainMenu();
    void ShowHairsCustomisationPanel();
    void ShowOutfitsCustomisationPanel();
    void HideHairsCustomisationPanel();
    void HideOutfitsCustomisationPanel();
    void ChoosePlayerOverachingHairCustomization();
    void ChoosePlayerOverachingOutfitCustomization();
    void ShowBackground(bool isShown);
    void HideOverarchingCustomisationPanel();
    /// Closes the menu and gives the story its taps back.
    void OnExit();
    /// The device back key: closes the menu, or leaves a panel for the menu.
    void OnBackButtonPressed();
    void ShowOverarchingCustomisationButton();
    /// Leaves the HUD button as it is: the HUD itself decides when its bar shows.
    void HideOverarchingCustomisationButton() {}

    bool IsMenuOpen() const;
    std::string TypeName() const override { return "OverarchingCustomizationController"; }

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    engine::Connection hudConnection_, backConnection_, submittedConnection_;
};

/// Gives the overarching panels the story character to dress and its stage.
class OverarchingCustomization : public flowchart::Command {
public:
    flowchart::ObjectRef characterNew;
    flowchart::ObjectRef stage;
    flowchart::ObjectRef hairOverarching;
    flowchart::ObjectRef outfitOverarching;

    static constexpr auto Fields() {
        using C = OverarchingCustomization;
        return std::tuple{engine::Field("characterNew", &C::characterNew), engine::Field("stage", &C::stage),
                          engine::Field("hairOverarching", &C::hairOverarching),
                          engine::Field("outfitOverarching", &C::outfitOverarching)};
    }
    std::string_view TypeName() const override { return "OverarchingCustomization"; }
    void OnEnter() override;
    std::string GetSummary() const override;
    engine::Color GetButtonColor() const override { return {0.1f, 0.2f, 0.5f, 1}; }
};

class ShowOverarchingCustomisationButton : public flowchart::Command {
public:
    bool _showOverachingCustomizeButton = true;

    static constexpr auto Fields() {
        return std::tuple{engine::Field("_showOverachingCustomizeButton",
                                        &ShowOverarchingCustomisationButton::_showOverachingCustomizeButton)};
    }
    std::string_view TypeName() const override { return "ShowOverarchingCustomisationButton"; }
    void OnEnter() override;
    engine::Color GetButtonColor() const override { return {0.5f, 0.7f, 0.5f, 1}; }
};

class HideOverarchingCustomisationButton : public flowchart::Command {
public:
    std::string_view TypeName() const override { return "HideOverarchingCustomisationButton"; }
    void OnEnter() override;
    engine::Color GetButtonColor() const override { return {0.5f, 0.9f, 0.9f, 1}; }
};

}  // namespace game
