// Builds the parts of a chapter scene that sit over the story: the HUD bar, the gem counter, the
// toast objects of the PopUp and Toast commands, the music list, and the settings popup (also
// built into the catalogue's popup registry). It wires; behaviour belongs to the ui components.
#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "content/catalog_ui.h"
#include "content/content_records.h"
#include "engine/game_object.h"
#include "engine/json_record.h"
#include "engine/scene.h"

namespace game {

class SettingController;

// Names of the objects chapter content and journeys refer to.
inline constexpr const char* kInGameHUDObject = "InGameHUD";
inline constexpr const char* kHUDBarObject = "HUDBar";
inline constexpr const char* kHUDTextObject = "HUDText";
inline constexpr const char* kHUDHomeButtonObject = "HUDHomeButton";
inline constexpr const char* kHUDSettingsButtonObject = "HUDSettingsButton";
inline constexpr const char* kHUDCustomizationButtonObject = "HUDCustomizationButton";
inline constexpr const char* kHUDHistoryButtonObject = "HUDHistoryButton";
inline constexpr const char* kGemHUDObject = "GemHUD";
inline constexpr const char* kPopUpToastObject = "PopUpToast";
inline constexpr const char* kPopUpImageObject = "PopUpImage";
inline constexpr const char* kToastBannerObject = "ToastBanner";
inline constexpr const char* kMusicListObject = "MusicList";
inline constexpr const char* kSettingsPopupObject = "SettingsPopup";
inline constexpr const char* kMusicToggleObject = "MusicToggle";
inline constexpr const char* kSFXToggleObject = "SFXToggle";
inline constexpr const char* kParallaxToggleObject = "ParallaxToggle";
inline constexpr const char* kHighContrastToggleObject = "HighContrastToggle";
inline constexpr const char* kTextSizeButtonObject = "TextSizeButton";
inline constexpr const char* kTextSpeedButtonObject = "TextSpeedButton";
inline constexpr const char* kAutoAdvanceToggleObject = "AutoAdvanceToggle";
inline constexpr const char* kFeedbackButtonObject = "FeedbackButton";
inline constexpr const char* kSettingsCloseButtonObject = "SettingsCloseButton";

/// The settings of the build read from the optional "Settings" object of game.json:
///   "Settings": {"supportEmail": "help@example.com"}
struct SettingsContent {
    std::string supportEmail = "support@example.com";
    static constexpr auto Fields() { return std::tuple{engine::Field("supportEmail", &SettingsContent::supportEmail)}; }
};

/// Reads the "Settings" object of game.json; problems are logged and defaults stay.
SettingsContent LoadSettingsContent(const ContentPaths& paths = {});

/// Builds the settings popup (holder "SettingsPopupHolder", root "SettingsPopup") under `canvas`.
SettingController& BuildSettingsPopup(engine::GameObject& canvas, const CatalogTheme& theme,
                                      const SettingsContent& settings);

/// Builds the HUD, the gem counter, the toast objects and the music list into a chapter scene,
/// and hands the gem counter (and, when the popup registry has none, a settings popup of the
/// scene's own) to the popup registry. Call before the chapter's flowchart is read.
void BuildChapterHud(engine::Scene& scene, const ContentPaths& paths = {},
                     const std::vector<std::string>& musicList = {});

}  // namespace game
