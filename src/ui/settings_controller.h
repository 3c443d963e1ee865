// The settings popup, opened from the catalogue menu and from the in-game HUD: switches music,
// sound effects and background parallax (kept by the game manager in the progress), high
// contrast, text size, text speed and auto-advance (kept in the preferences), and opens a support
// mail with the device's model and system. It keeps no state of its own.
#pragma once

#include <string>
#include <string_view>

#include "engine/object.h"
#include "engine/ui/text.h"
#include "ui/settings_ui_toggle.h"
#include "ui/ui_base_handler.h"

namespace game {

/// The address feedback mails go to when content names none.
inline constexpr const char* kDefaultSupportAddress = "support@example.com";
inline constexpr const char* kFeedbackSubject = "Talewind Feedback";

class SettingController final : public UIPopUpBaseHandler {
public:
    engine::Weak<UIToggle> _musicToggle;
    engine::Weak<UIToggle> _sfxToggle;
    engine::Weak<UIToggle> _parrelaxToggle;
    engine::Weak<UIToggle> _highContrastToggle;  // kept in the preferences store, not the progress
    // The reader's comfort, in the preferences store too: each size and speed button shows the
    // value chosen in its value text, and a tap chooses the next.
    engine::Weak<engine::Text> _textSizeValue;
    engine::Weak<engine::Text> _textSpeedValue;
    engine::Weak<UIToggle> _autoAdvanceToggle;
    /// The customer-support address (content: "Settings"/"supportEmail" of game.json).
    std::string supportAddress = kDefaultSupportAddress;

    /// Shows the popup with the switches as the settings stand and holds the story's input.
    void EnterState() override;
    /// Hides the popup and lets the story's input go again.
    void ExitState() override;
    void OnMusicButtonClick();
    void OnSFXButtonClick();
    void OnParrelaxButtonClick();
    void OnHighContrastButtonClick();
    void OnTextSizeButtonClick();
    void OnTextSpeedButtonClick();
    void OnAutoAdvanceButtonClick();
    /// Shows the text size, text speed and auto-advance as the preferences hold them.
    void ShowReaderSettings();
    /// Plays the out animation, whose end exits.
    void OnCloseButtonClicked() { AnimateOut(); }
    void OnPanelOutAnimComplete() override;
    /// Opens the support mail in the device's mail handler. An address that is not a plain
    /// mailbox is refused with a log line: content never adds parts to the link.
    void FeedbackFunction();
    /// Refreshes the switches from the settings.
    void UpdateSettingUI();

    /// Percent-encodes UTF-8 bytes with lowercase hex digits; letters, digits and "-_.!~*'()"
    /// stay, a space becomes %20, a line break %0a, a plus sign %2b.
    static std::string MyEscapeURL(std::string_view url);
    /// The whole "mailto:" link for `address`, with the device facts in the body.
    static std::string FeedbackLink(std::string_view address, std::string_view model, std::string_view system);
    /// True for a plain mailbox "local@domain" of letters, digits and ". _ % + -".
    static bool IsPlainMailAddress(std::string_view address);

    std::string TypeName() const override { return "SettingController"; }
};

}  // namespace game
