// The HUD bar over a chapter: slides in after the player leaves the screen untouched for a while,
// slides out a few seconds after the next press, names the story, book and chapter, and leads
// home, to the settings and to the overarching customisation. It shows nothing before the
// player's first customisation is done.
#pragma once

#include <string>

#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/ui/text.h"
#include "ui/ui_base_handler.h"

namespace flowchart {
class MusicManager;
}

namespace game {

/// The preference set to 1 once the player's first customisation is done.
inline constexpr const char* kCharacterInitPrefKey = "CharacterInit";
/// The caption's fixed part; the chapter number follows it.
inline constexpr const char* kHUDCaptionPrefix = " LUMENFALL | BOOK 1 | CH ";

class InGameHUDController final : public UIBaseHandler {
public:
    // Raised by the customisation button; the overarching customisation panel listens while enabled.
    static inline engine::StaticEvent<> onOverarchingCustomization;
    /// The HUD bar is shown (set on entering, cleared when it starts leaving).
    static bool isInGameMenuActive();
    static void SetIsInGameMenuActive(bool value);

    engine::Weak<engine::GameObject> _overarchingCustomizationButton;  // shown and hidden by the panel
    /// Presses that go down on this object (or below it) are presses on the HUD: they do not arm
    /// the hide. Usually the bar itself.
    engine::Weak<engine::GameObject> hudArea;
    float HUDExitTime = 4;    // seconds from an armed hide to the HUD hiding
    float HUDInvokeTime = 4;  // seconds without a press before the HUD shows
    engine::Weak<engine::Text> hudText;
    engine::Weak<flowchart::MusicManager> musicManager;  // found when the HUD starts

    // Timer state, readable by tests.
    bool tapOnHUD = false;
    float userIdleTimer = 0;
    float hudExitTimer = 0;
    bool isReadyToHideHUD = false;
    std::string chapterId;  // the chapter reported when leaving for the catalogue

    /// Does nothing until "CharacterInit" holds 1; then enters (true) or leaves (false).
    void ShowHUD(bool enable);
    /// Shows the bar (if hidden, sliding it in with "in") and writes the caption.
    void EnterState() override;
    /// Starts the "out" animation of a shown bar; its end hides the bar.
    void ExitState() override;
    /// Hides the bar at once, flags untouched.
    void DisableHUD();
    /// Bound to the HUD's touch area: a press there shows the HUD and never arms the hide.
    void OnClickHUDArea();
    /// Called by the "out" animation when it ends.
    void OnHUDAnimationExitComplete();
    void OverarchingCustomizationButtonClick();
    /// Saves, leaves the HUD and goes back to the catalogue, which opens on the book panel.
    void OnStoryHomeButtonClick();
    void OnInGameSettingButtonClicked();

    bool OnAnimationEvent(const char* name) override;
    std::string TypeName() const override { return "InGameHUDController"; }

protected:
    void Start() override;
    void Update() override;

private:
    bool PressIsOnHUDArea() const;
    void AnimateOutOrHide();
};

}  // namespace game
