// The chapter scene's HUD, gem counter, toasts, music list and the settings popup.
#include "content/chapter_hud.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <system_error>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "content/history_panel.h"
#include "content/reader_comfort.h"
#include "content/ui_kit.h"
#include "engine/animator.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "story/effect_components.h"
#include "ui/high_contrast_look.h"
#include "ui/history_popup.h"
#include "ui/in_game_gem_hud.h"
#include "ui/in_game_hud_controller.h"
#include "ui/in_game_ui_controller.h"
#include "ui/scene_state_music.h"
#include "ui/settings_controller.h"
#include "ui/settings_ui_toggle.h"

namespace game {

namespace {

namespace fs = std::filesystem;
using engine::GameObject;
using engine::TextAnchor;
using engine::Vec2;
using engine::Vec3;

constexpr int kHudSorting = 6;  // over the story's menus, under the popup registry
constexpr int kGemHudSorting = 7;  // over the customisation panels as well
constexpr float kHudBarHeight = 170;
constexpr float kGemHudTopGap = 20;   // between the HUD bar's place and the gem counter
constexpr float kGemHudHeight = 96;
constexpr double kHudSlideSeconds = 0.25;
constexpr double kToastSeconds = 2.5;
constexpr double kBannerSlideSeconds = 0.3;
const engine::Color kLight = engine::Color::White();
const engine::Color kDark{0.17f, 0.18f, 0.26f, 1};
const engine::Color kDim{0.04f, 0.05f, 0.10f, 0.8f};


// One switch row: a label, and a button whose "on" and "off" pictures the toggle shows.
UIToggle& ToggleRow(GameObject& window, const CatalogTheme& theme, const std::string& name,
                    const std::string& caption, float y, std::function<void()> onClick) {
    const UiKit kit(theme);
    const auto& f = theme.fonts;
    kit.Label(kit.At(window, name + "Label", {0, 1}, {80, y}, {460, 110}), caption, f.body, kDark,
              TextAnchor::MiddleLeft, true);
    auto& button =
        kit.ButtonAt(window, name, "", {1, 1}, {-80, y}, {220, 110}, "", kLight, std::move(onClick));
    button.gameObject().GetComponent<engine::Image>()->color = engine::Color::Clear();
    auto& on = kit.Fill(button.gameObject(), name + "On");
    kit.Img(on, "hud_toggle_on");
    auto& off = kit.Fill(button.gameObject(), name + "Off");
    kit.Img(off, "hud_toggle_off");
    UiKit::ToggleSound(button);
    auto& toggle = button.gameObject().AddComponent<UIToggle>();
    toggle._targetImageOn = &on;
    toggle._targetImageOff = &off;
    return toggle;
}

// One choice row: the whole row is a button, its caption at the left and the value chosen at the
// right (the terminal reads it as "Text size Normal"); each tap chooses the next value.
engine::Text& ChoiceRow(GameObject& window, const CatalogTheme& theme, const std::string& name,
                        const std::string& caption, float y, std::function<void()> onClick) {
    const UiKit kit(theme);
    const auto& f = theme.fonts;
    const float width = theme.layout.popupWidth - 160;
    auto& button = kit.ButtonAt(window, name, "", {0, 1}, {80, y}, {width, 110}, "", kLight, std::move(onClick));
    button.gameObject().GetComponent<engine::Image>()->color = engine::Color::Clear();
    UiKit::ToggleSound(button);
    kit.Label(kit.At(button.gameObject(), name + "Label", {0, 0.5f}, {0, 0}, {460, 110}), caption, f.body, kDark,
              TextAnchor::MiddleLeft, true);
    return kit.Label(kit.At(button.gameObject(), name + "Value", {1, 0.5f}, {0, 0}, {width - 460, 110}), "",
                     f.body, kDark, TextAnchor::MiddleRight, false);
}

// The chapters' music list: the tracks audio.json's "musicList" names (`listed`, read with the
// content's records), in its order, then the tracks "music_*" of the audio folder it does not
// name, by name. A story plays tracks by their
// place in this list, so a new track is added at the end of "musicList": the places the chapters
// (and their save slots) already hold keep their tracks.
std::vector<std::string> MusicTracks(const ContentPaths& paths, const std::vector<std::string>& listed) {
    std::vector<std::string> found;
    std::error_code error;
    for (fs::directory_iterator it(paths.contentFolder / "audio", error), end; !error && it != end;
         it.increment(error)) {
        const std::string stem = it->path().stem().string();
        if (stem.rfind("music_", 0) == 0) found.push_back(stem);
    }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());

    std::vector<std::string> names = listed;
    for (const std::string& name : found)
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    return names;
}

InGameHUDController& BuildHudBar(GameObject& canvas, const CatalogTheme& theme) {
    const UiKit kit(theme);
    auto& holder = kit.Fill(canvas, kInGameHUDObject);
    auto& bar = kit.At(holder, kHUDBarObject, {0.5f, 1}, {0, 0}, {1080, kHudBarHeight});
    kit.Img(bar, "hud_bar", engine::Color::White(), true);  // the touch area: presses here keep the HUD
    auto& hud = holder.AddComponent<InGameHUDController>();
    // A tap on the bar is not a tap on the story: it must not advance the dialogue.
    auto& area = bar.AddComponent<engine::Button>();
    area.onClick.Add(&area, [&hud] { hud.OnClickHUDArea(); });
    auto& caption = kit.Label(kit.At(bar, kHUDTextObject, {0, 0.5f}, {40, 0}, {520, 100}), "",
                              theme.fonts.small, kLight, TextAnchor::MiddleLeft, true);
    const float icon = theme.layout.iconSize;
    // The history stands last, at the right edge: the terminal letters the buttons in reading
    // order, so the others keep theirs (home stays h).
    kit.ButtonAt(bar, kHUDCustomizationButtonObject, "", {1, 0.5f}, {-40 - 3 * (icon + 30), 0}, {icon, icon},
                 "hud_icon_customize", kLight, [&hud] { hud.OverarchingCustomizationButtonClick(); });
    kit.ButtonAt(bar, kHUDSettingsButtonObject, "", {1, 0.5f}, {-40 - 2 * (icon + 30), 0}, {icon, icon},
                 "ui_icon_settings", kLight, [&hud] { hud.OnInGameSettingButtonClicked(); });
    kit.ButtonAt(bar, kHUDHomeButtonObject, "", {1, 0.5f}, {-40 - (icon + 30), 0}, {icon, icon}, "hud_icon_home", kLight,
                 [&hud] { hud.OnStoryHomeButtonClick(); });
    // Bound to the history popup once that is built: the popup draws over the bar.
    kit.ButtonAt(bar, kHUDHistoryButtonObject, "", {1, 0.5f}, {-40, 0}, {icon, icon},
                 "hud_icon_history", kLight, [] {});

    // Slides down from above the screen on entering; slides back up and then hides.
    auto& animator = holder.AddComponent<engine::Animator>();
    engine::AnimationClip inClip{"in", kHudSlideSeconds, false, {}, {}};
    inClip.tracks.push_back(
        {kHUDBarObject,
         engine::AnimatedProperty::AnchoredPosition,
         {{0, {0, kHudBarHeight, 0}}, {kHudSlideSeconds, {0, 0, 0}, engine::Ease::OutQuad}}});
    engine::AnimationClip outClip{"out", kHudSlideSeconds, false, {}, {}};
    outClip.tracks.push_back(
        {kHUDBarObject,
         engine::AnimatedProperty::AnchoredPosition,
         {{0, {0, 0, 0}}, {kHudSlideSeconds, {0, kHudBarHeight, 0}, engine::Ease::InQuad}}});
    outClip.events.push_back({kHudSlideSeconds, "OnHUDAnimationExitComplete"});
    animator.AddClip(std::move(inClip));
    animator.AddClip(std::move(outClip));
    animator.AddTransition("out", "out");
    animator.AddTransition("in", "in");

    hud._root = &bar;
    hud._animator = &animator;
    hud.hudArea = &bar;
    hud.hudText = &caption;
    hud._overarchingCustomizationButton = bar.Find(kHUDCustomizationButtonObject);
    bar.SetActive(false);
    return hud;
}

InGameGemHUD& BuildGemHud(GameObject& canvas, const CatalogTheme& theme) {
    const UiKit kit(theme);
    auto& holder = kit.Fill(canvas, kGemHUDObject + std::string("Holder"));
    // Top left: the customisation panels keep their info button in the top right corner.
    auto& root = kit.At(holder, kGemHUDObject, {0, 1}, {40, -kHudBarHeight - kGemHudTopGap}, {240, kGemHudHeight});
    kit.Img(root, "ui_pill");
    kit.Img(kit.At(root, "Icon", {0, 0.5f}, {14, 0}, {70, 70}), "ui_icon_gem");
    auto& count = kit.Label(kit.At(root, "GemHUDText", {1, 0.5f}, {-14, 0}, {140, 80}), "0", theme.fonts.hud,
                            kLight, TextAnchor::MiddleCenter, true);
    auto& gems = holder.AddComponent<InGameGemHUD>();
    gems._root = &root;
    gems.gemText = &count;
    root.SetActive(false);
    return gems;
}

// The PopUp command's toast: a card with a picture and a line, rising and fading out by itself.
void BuildPopUpToast(GameObject& canvas, const CatalogTheme& theme) {
    const UiKit kit(theme);
    auto& toast = kit.At(canvas, kPopUpToastObject, {0.5f, 0.5f}, {0, 200}, {760, 200});
    kit.Img(toast, "hud_toast");
    auto& picture = kit.At(toast, kPopUpImageObject, {0, 0.5f}, {30, 0}, {140, 140});
    kit.Img(picture, "ui_icon_gem");
    kit.Label(kit.At(toast, "PopUpText", {1, 0.5f}, {-30, 0}, {540, 160}), "", theme.fonts.body, kDark,
              TextAnchor::MiddleLeft, true);
    auto& animator = picture.AddComponent<engine::Animator>();
    engine::AnimationClip up{"Up", kToastSeconds, false, {}, {}};
    up.tracks.push_back({"",
                         engine::AnimatedProperty::LocalScale,
                         {{0, {0.6f, 0.6f, 1}}, {0.3, {1, 1, 1}, engine::Ease::OutBack}}});
    up.events.push_back({kToastSeconds, "OnToastEnd"});
    animator.AddClip(std::move(up));
    animator.AddTransition("Up", "Up");
    engine::Weak<GameObject> weakToast = &toast;
    animator.SetEventHandler("OnToastEnd", [weakToast] {
        if (GameObject* t = weakToast.Get()) t->SetActive(false);
    });
    toast.SetActive(false);
}

// The Toast command's banner: comes down from the top edge and goes up again. It settles below
// the HUD bar and the gem counter under it, so a gem notice never covers the balance it is about.
void BuildToastBanner(GameObject& canvas, const CatalogTheme& theme) {
    const UiKit kit(theme);
    auto& holder = kit.Fill(canvas, kToastBannerObject);
    const float height = 220;
    const float rest = -(kHudBarHeight + kGemHudTopGap + kGemHudHeight + 24);
    auto& panel = kit.At(holder, "ToastPanel", {0.5f, 1}, {0, height}, {1000, height});
    kit.Img(panel, "hud_toast");
    auto& heading = kit.Label(kit.At(panel, "ToastHeading", {0.5f, 1}, {0, -30}, {920, 70}), "",
                              theme.fonts.body, kDark, TextAnchor::MiddleLeft, true);
    auto& body = kit.Label(kit.At(panel, "ToastBody", {0.5f, 0}, {0, 30}, {920, 100}), "", theme.fonts.small,
                           kDark, TextAnchor::UpperLeft);
    auto& animator = holder.AddComponent<engine::Animator>();
    const double s = kBannerSlideSeconds;
    engine::AnimationClip down{"Down", s, false, {}, {}};
    down.tracks.push_back({"ToastPanel", engine::AnimatedProperty::Active, {{0, {1, 0, 0}}}});
    down.tracks.push_back({"ToastPanel",
                           engine::AnimatedProperty::AnchoredPosition,
                           {{0, {0, height, 0}}, {s, {0, rest, 0}, engine::Ease::OutQuad}}});
    engine::AnimationClip upClip{"Up", s, false, {}, {}};
    upClip.tracks.push_back({"ToastPanel",
                             engine::AnimatedProperty::AnchoredPosition,
                             {{0, {0, rest, 0}}, {s, {0, height, 0}, engine::Ease::InQuad}}});
    upClip.tracks.push_back(
        {"ToastPanel", engine::AnimatedProperty::Active, {{0, {1, 0, 0}}, {s, {0, 0, 0}}}});
    animator.AddClip(std::move(down));
    animator.AddClip(std::move(upClip));
    animator.AddTransition("Down", "Down");
    animator.AddTransition("Up", "Up");
    auto& banner = holder.AddComponent<ToastController>();
    banner.animator = &animator;
    banner.headingText = &heading;
    banner.bodyText = &body;
    panel.SetActive(false);
}

// The reader's high-contrast look of the story: the dialogue box with its name plate, the
// options (and the templates premium options are dressed from) and the history's window and
// buttons turn to the theme's high-contrast pair.
void AddHighContrastLook(engine::Scene& scene, GameObject& canvas, const CatalogTheme& theme) {
    const UiKit kit(theme);
    const engine::Color back = kit.palette.highContrastBackground, ink = kit.palette.highContrastText;
    auto& look = canvas.AddComponent<HighContrastLook>();
    const auto image = [&](GameObject* o) {
        if (auto* i = o ? o->GetComponent<engine::Image>() : nullptr) look.AddImage(*i, back);
    };
    const auto text = [&](GameObject* o) {
        if (auto* t = o ? o->GetComponent<engine::Text>() : nullptr) look.AddText(*t, ink);
    };
    GameObject* box = scene.FindDeep("SayDialog");
    image(box);
    image(box ? box->FindDeep("NamePlate") : nullptr);
    text(box ? box->FindDeep("StoryText") : nullptr);
    const auto option = [&](GameObject& button) {
        image(&button);
        text(button.Find("Label"));
        image(button.Find("PriceBadge"));
        // The price in words takes the whole badge: its gem picture is a plain shape now.
        if (GameObject* price = button.Find("PriceBadge/PriceText")) {
            text(price);
            look.AddShift(*price, {0, price->Rect().anchoredPosition.y});
        }
    };
    for (const char* holder : {"MenuDialog", "OptionTemplates"})
        if (GameObject* menu = scene.FindDeep(holder))
            for (const auto& child : menu->Children())
                if (child->GetComponent<engine::Button>()) option(*child);
    if (GameObject* history = canvas.FindDeep(kHistoryPopupObject)) {
        image(history->Find("Window"));
        for (int row = 1; row <= kHistoryRows; ++row) text(history->FindDeep("HistoryRow" + std::to_string(row)));
        text(history->FindDeep("Title"));
        text(history->FindDeep(kHistoryPositionObject));
        for (const char* name : {kHistoryUpButtonObject, kHistoryDownButtonObject})
            if (GameObject* button = history->FindDeep(name)) {
                // The buttons stay light, their labels dark: their shape still shows on the dark window.
                if (GameObject* label = button->FindDeep("Label"))
                    if (auto* t = label->GetComponent<engine::Text>()) look.AddText(*t, back);
            }
    }
}

}  // namespace

SettingsContent LoadSettingsContent(const ContentPaths& paths) {
    SettingsContent settings;
    const fs::path file = paths.GameFile();
    const auto text = engine::ReadText(file);
    if (!text) return settings;
    const nlohmann::json root = nlohmann::json::parse(*text, nullptr, false);
    if (!root.is_object() || !root.contains("Settings")) return settings;
    const auto result = engine::json::FromJson(root["Settings"], settings, "/Settings");
    for (const auto& error : result.errors) engine::log::Error(fmt::format("{}: {}", file.string(), error));
    return settings;
}

SettingController& BuildSettingsPopup(GameObject& canvas, const CatalogTheme& theme,
                                      const SettingsContent& content) {
    const UiKit kit(theme);
    auto& holder = kit.Fill(canvas, std::string(kSettingsPopupObject) + "Holder");
    auto& root = kit.Fill(holder, kSettingsPopupObject);
    root.AddComponent<engine::CanvasGroup>();
    kit.Img(kit.Fill(root, "Backdrop"), "", kDim, true);
    const auto& l = theme.layout;
    const auto& f = theme.fonts;
    auto& window = kit.At(root, "Window", {0.5f, 0.5f}, {0, 0}, {l.popupWidth, 1460});
    kit.Img(window, "ui_panel", engine::Color::White(), true);
    kit.Label(kit.At(window, "Title", {0.5f, 1}, {0, -50}, {l.popupWidth - 80, 90}), "Settings", f.heading,
              kDark, TextAnchor::MiddleCenter, true);

    auto& settings = holder.AddComponent<SettingController>();
    settings._musicToggle = &ToggleRow(window, theme, kMusicToggleObject, "Music", -190,
                                       [&settings] { settings.OnMusicButtonClick(); });
    settings._sfxToggle = &ToggleRow(window, theme, kSFXToggleObject, "Sound effects", -330,
                                     [&settings] { settings.OnSFXButtonClick(); });
    settings._parrelaxToggle = &ToggleRow(window, theme, kParallaxToggleObject, "Parallax", -470,
                                          [&settings] { settings.OnParrelaxButtonClick(); });
    settings._highContrastToggle = &ToggleRow(window, theme, kHighContrastToggleObject, "High contrast", -610,
                                              [&settings] { settings.OnHighContrastButtonClick(); });
    settings._textSizeValue = &ChoiceRow(window, theme, kTextSizeButtonObject, "Text size", -750,
                                         [&settings] { settings.OnTextSizeButtonClick(); });
    settings._textSpeedValue = &ChoiceRow(window, theme, kTextSpeedButtonObject, "Text speed", -890,
                                          [&settings] { settings.OnTextSpeedButtonClick(); });
    settings._autoAdvanceToggle = &ToggleRow(window, theme, kAutoAdvanceToggleObject, "Auto-advance", -1030,
                                             [&settings] { settings.OnAutoAdvanceButtonClick(); });
    auto& feedback = kit.ButtonAt(window, kFeedbackButtonObject, "", {0.5f, 0}, {0, l.margin},
                                  {l.buttonWidth, l.buttonHeight}, "ui_button_primary", kLight,
                                  [&settings] { settings.FeedbackFunction(); });
    auto& feedbackLabel = kit.Label(kit.Fill(feedback.gameObject(), "Label"), "FEEDBACK", f.button, kLight,
                                    TextAnchor::MiddleCenter, true);
    // The popup lives as long as its holder: so does the look that recolours its button.
    auto& look = holder.AddComponent<HighContrastLook>();
    look.AddImage(*feedback.gameObject().GetComponent<engine::Image>(), kit.palette.highContrastBackground);
    look.AddText(feedbackLabel, kit.palette.highContrastText);
    kit.ButtonAt(window, kSettingsCloseButtonObject, "", {1, 1}, {-24, -24}, {l.iconSize, l.iconSize},
                 "ui_icon_close", kLight, [&settings] { settings.OnCloseButtonClicked(); });

    auto& animator = holder.AddComponent<engine::Animator>();
    AddPopupFadeClips(animator, kSettingsPopupObject, theme.timings.popupInSeconds, theme.timings.popupOutSeconds);
    settings._root = &root;
    settings._animator = &animator;
    settings._panelInAudioBehaviourType = AudioBehaviourType::ScreenIn;
    settings._panelaOutAudioBehaviourType = AudioBehaviourType::ScreenOut;
    settings.supportAddress = content.supportEmail;
    root.SetActive(false);
    return settings;
}

void BuildChapterHud(engine::Scene& scene, const ContentPaths& paths, const std::vector<std::string>& musicList) {
    const CatalogTheme theme = LoadCatalogTheme(paths.contentFolder / "theme.json");
    auto& canvas = scene.CreateObject("HUDCanvas");
    canvas.AddComponent<engine::Canvas>().sortingOrder = kHudSorting;

    BuildPopUpToast(canvas, theme);
    BuildToastBanner(canvas, theme);
    BuildHudBar(canvas, theme);
    // The gem counter stands over the customisation panels too, which it is shown with.
    auto& gemCanvas = scene.CreateObject("GemHUDCanvas");
    gemCanvas.AddComponent<engine::Canvas>().sortingOrder = kGemHudSorting;
    InGameGemHUD& gems = BuildGemHud(gemCanvas, theme);
    HistoryPopUp& history = BuildHistoryPanel(canvas, theme);
    AddHighContrastLook(scene, canvas, theme);
    AddReaderComfort(scene, canvas, theme);
    if (GameObject* button = canvas.FindDeep(kHUDHistoryButtonObject))
        if (auto* click = button->GetComponent<engine::Button>())
            click->onClick.Add(click, [&history] { history.EnterState(); });
    scene.CreateObject(kMusicListObject).AddComponent<MusicList>().audioClips = MusicTracks(paths, musicList);

    auto* registry = InGameUIController::inGameUIController();
    if (!registry) return;  // a chapter played on its own: the HUD still works, minus settings
    registry->inGameGemHUD = &gems;
    if (!registry->settingController.Get())
        registry->settingController = &BuildSettingsPopup(canvas, theme, LoadSettingsContent(paths));
}

}  // namespace game
