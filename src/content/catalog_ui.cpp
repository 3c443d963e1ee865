// The catalogue scene's canvases, panels, popups, buttons and animations.
#include "content/catalog_ui.h"
#include "content/chapter_hud.h"
#include "content/ui_kit.h"
#include "ui/save_failure_notice.h"

#include <algorithm>
#include <cstdio>
#include <functional>

#include <fmt/format.h>

#include "core/player_data_manager.h"
#include "engine/animator.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_snap.h"
#include "engine/ui/sprite_library.h"
#include "engine/ui/text.h"
#include "ui/book_data_handler.h"
#include "ui/book_restart_popups.h"
#include "ui/catalog_menu_ui_controller.h"
#include "ui/chapter_data_handler.h"
#include "ui/chapter_end_pop_up_controller.h"
#include "ui/chapter_feed_back_controller.h"
#include "ui/chapter_locked.h"
#include "ui/game_quit_popup.h"
#include "ui/hud_controller.h"
#include "ui/in_game_ui_controller.h"
#include "ui/notice_popups.h"
#include "ui/popup_ui_controller.h"
#include "ui/settings_controller.h"
#include "ui/splash_screen_controller.h"
#include "ui/story_data_handler.h"
#include "ui/ui_manager.h"

namespace game {

namespace {

using engine::GameObject;
using engine::TextAnchor;
using engine::Vec2;

// Builds the catalogue's UI tree in code and hands the controllers pointers to the parts they
// drive. A theme is read from JSON, then BuildCatalogUI makes the shared popups if none exist, and
// after them the splash, story list, book panels, HUD, menu and loading screen. Popups take one
// path: MakePopup creates the holder and window, PopupSpace adds rows, PopupButtons adds the
// buttons. A part must be created before its pointer is assigned, and content rows must be added
// from top to bottom.
constexpr int kSplashSorting = 5;
// The popups' canvas lies above the splash (5) and below the loading screen (30). Keep these three
// in this order, or a popup could cover the loading screen or vanish behind the splash.
constexpr int kPopupSorting = 20;
constexpr int kLoadingSorting = 30;

// The popup animations on the holder's animator: the window grows in and fades; going out it
// shrinks and fades, then tells the popup it is done.
void AddPopupClips(engine::Animator& animator, const CatalogTheme& theme, const std::string& root) {
    // Track paths start at the holder, which carries the animator: the root is its child and the
    // window its grandchild. Renaming "Window" in MakePopup would break this path.
    const std::string window = root + "/Window";
    const double in = theme.timings.popupInSeconds, out = theme.timings.popupOutSeconds;
    engine::AnimationClip inClip{"in", in, false, {}, {}};
    // OutBack runs a little past its end value before settling, so the window swells slightly over
    // full size and comes back to 1.
    inClip.tracks.push_back({window, engine::AnimatedProperty::LocalScale,
                             {{0, {0.85f, 0.85f, 1}}, {in, {1, 1, 1}, engine::Ease::OutBack}}});
    // Alpha is a single number held in the first component of the key; the other two stay 0. It
    // acts on the whole root, so the backdrop fades with the window.
    inClip.tracks.push_back({root, engine::AnimatedProperty::Alpha, {{0, {0, 0, 0}}, {in, {1, 0, 0}}}});
    engine::AnimationClip outClip{"out", out, false, {}, {}};
    outClip.tracks.push_back({window, engine::AnimatedProperty::LocalScale,
                              {{0, {1, 1, 1}}, {out, {0.85f, 0.85f, 1}, engine::Ease::InQuad}}});
    outClip.tracks.push_back({root, engine::AnimatedProperty::Alpha, {{0, {1, 0, 0}}, {out, {0, 0, 0}}}});
    // The event sits at the very end of the clip, at time `out`, so the popup hears of it after
    // the fade has finished. Its name must match the handler's, since it is passed as text.
    outClip.events.push_back({out, "OnPanelOutAnimComplete"});
    animator.AddClip(std::move(inClip));
    animator.AddClip(std::move(outClip));
    animator.AddTransition("in", "in");
    animator.AddTransition("out", "out");
}

// Popup windows size to what they hold: the title and the message at the top, the buttons at the
// bottom, and what a popup adds between them (PopupSpace), one gap apart.
constexpr float kPopupGap = 40;

// From the window's top edge to the lowest edge of what hangs from it.
float PopupContentBottom(const GameObject& window) {
    float bottom = 0;
    for (const auto& child : window.Children()) {
        const engine::RectTransform& r = child->Rect();
        // Only children anchored and pivoted at the top edge count. Buttons are anchored at the
        // bottom, so they are left out; counting them would make the height depend on itself.
        if (r.anchorMin.y != 1 || r.anchorMax.y != 1 || r.pivot.y != 1) continue;
        // Positions below the top edge are negative, hence the minus sign. The title at -50 with a
        // height of 90 ends at 140; a message at -160 with a height of 52 ends at 212, and 212 is
        // the result.
        bottom = std::max(bottom, -r.anchoredPosition.y + r.sizeDelta.y);
    }
    return bottom;
}

void FitPopup(const UiKit& kit, GameObject& window) {
    const auto& l = kit.theme.layout;
    // Adds up, from the top: content, gap, button, bottom margin. With content down to 212, a
    // buttonHeight of 110 and a margin of 40, the window is 212 + 40 + 110 + 40 = 402 high. Call
    // it again whenever the content changes.
    window.Rect().sizeDelta.y = PopupContentBottom(window) + kPopupGap + l.buttonHeight + l.margin;
}

// A row of `size` below the window's content so far; the window grows to keep its buttons below.
GameObject& PopupSpace(const UiKit& kit, GameObject& window, const std::string& name, Vec2 size) {
    // The place is measured before the row exists, so each call lands under the one before it and
    // the order of calls is the order on screen. With content down to 212 the row starts at -252;
    // if it is 110 high, the next one starts at -402.
    auto& row = kit.At(window, name, {0.5f, 1}, {0, -(PopupContentBottom(window) + kPopupGap)}, size);
    FitPopup(kit, window);
    return row;
}

// A popup: a holder object (the component and its animator, always active) with a hidden root
// named like the popup:
// a dim backdrop that takes every tap, and a window with a title and a message. Returns the window.
template <class Popup>
GameObject& MakePopup(const UiKit& kit, GameObject& canvas, const std::string& name, const std::string& title,
                      const std::string& message, Popup*& popup) {
    // The holder stays active while the root is shown and hidden, so the animator and the popup
    // component on it are not switched off together with the window.
    auto& holder = kit.Fill(canvas, name + "Holder");
    auto& root = kit.Fill(holder, name);
    // The alpha tracks of the popup clips need this group: it fades everything under the root as
    // one.
    root.AddComponent<engine::CanvasGroup>();
    kit.Img(kit.Fill(root, "Backdrop"), "", kit.palette.dim, true);
    const auto& l = kit.theme.layout;
    // popupHeight is just a starting value; FitPopup replaces it below, once the message has been
    // measured.
    auto& window = kit.At(root, "Window", {0.5f, 0.5f}, {0, 0}, {l.popupWidth, l.popupHeight});
    kit.Img(window, "ui_panel", engine::Color::White(), true);
    kit.TextAt(window, "Title", title, {0.5f, 1}, {0, -50}, {l.popupWidth - 80, 90}, kit.theme.fonts.heading,
               kit.palette.panelText, TextAnchor::MiddleCenter, true);
    auto& text = kit.TextAt(window, "Message", message, {0.5f, 1}, {0, -160}, {l.popupWidth - 120, 200},
                            kit.theme.fonts.body, kit.palette.mutedText, TextAnchor::MiddleCenter);
    // The message takes the lines it needs (one at least, where no font measures it).
    const float lineHeight = static_cast<float>(kit.theme.fonts.body) * 1.3f;
    // The measured height wins when it is larger. With a body size of 40 the floor is 52: a
    // measured 156 stays 156, and a measured 0 becomes 52. This has to come before FitPopup, which
    // reads the message's height.
    text.gameObject().Rect().sizeDelta.y = std::max(lineHeight, static_cast<float>(text.UpdateLayout().height));
    FitPopup(kit, window);
    auto& animator = holder.AddComponent<engine::Animator>();
    AddPopupClips(animator, kit.theme, name);
    // The caller's pointer is filled in here, so callbacks that capture it by value must be
    // created after MakePopup has returned. Before that it is still null.
    popup = &holder.AddComponent<Popup>();
    popup->_root = &root;
    popup->_animator = &animator;
    popup->_panelInAudioBehaviourType = AudioBehaviourType::ScreenIn;
    popup->_panelaOutAudioBehaviourType = AudioBehaviourType::ScreenOut;
    // Hidden last, when the text has been measured and the component has its root and animator.
    root.SetActive(false);
    return window;
}

// Two buttons side by side at the bottom of a popup window (or one in the middle).
void PopupButtons(const UiKit& kit, GameObject& window, const std::string& primaryName, const std::string& primary,
                  std::function<void()> onPrimary, const std::string& secondaryName = {},
                  const std::string& secondary = {}, std::function<void()> onSecondary = {}) {
    const auto& l = kit.theme.layout;
    // Two buttons and three margins (left, middle, right) share the width. With a popupWidth of
    // 900 and a margin of 40 each button is (900 - 120) / 2 = 390 wide.
    const Vec2 size{(l.popupWidth - 3 * l.margin) / 2, l.buttonHeight};
    // The empty label decides, not the name or the callback: a secondary callback passed without a
    // label is dropped. The single button is 1.3 times as wide, 507 instead of 390 in the example
    // above.
    if (secondary.empty()) {
        kit.ButtonAt(window, primaryName, primary, {0.5f, 0}, {0, l.margin}, {size.x * 1.3f, size.y},
                     "ui_button_primary", kit.palette.lightText, std::move(onPrimary));
        return;
    }
    // Distance of each button's centre from the middle of the window. With buttons of 390 and a
    // margin of 40 it is 195 + 20 = 215, which leaves 40 between the buttons and 40 at either edge
    // of a 900 wide window.
    const float dx = size.x / 2 + l.margin / 2;
    kit.ButtonAt(window, secondaryName, secondary, {0.5f, 0}, {-dx, l.margin}, size,
                 "ui_button_secondary", kit.palette.panelText, std::move(onSecondary));
    kit.ButtonAt(window, primaryName, primary, {0.5f, 0}, {dx, l.margin}, size,
                 "ui_button_primary", kit.palette.lightText, std::move(onPrimary));
}

// The chapter feedback (a row of ratings, a comment field, submit and close) and the closing
// popup that may follow it.
void BuildChapterEndPopups(const UiKit& kit, GameObject& canvas, PopupUIController& popups) {
    const auto& l = kit.theme.layout;
    const auto& f = kit.theme.fonts;
    constexpr int kRatings = 5;
    constexpr float kRatingSize = 130, kRatingStep = 150, kFieldHeight = 220;

    ChapterFeedBackController* feedback = nullptr;
    auto& window = MakePopup(kit, canvas, "ChapterFeedbackPopup", "How was this chapter?",
                             "Rate it and tell us what you think to earn gems.", feedback);
    // The close button sits in the window's top right corner: the title keeps clear of it.
    if (auto* heading = window.Find("Title")) {
        // The title is centred, so the room for the button is taken off both sides. With a
        // popupWidth of 900 and an iconSize of 90 the title gets 900 - 2 * 114 = 672.
        heading->Rect().sizeDelta.x = l.popupWidth - 2 * (l.iconSize + 24);
        auto* text = heading->GetComponent<engine::Text>();
        text->font.size = f.heading - 12;
        // The title's box keeps its fixed height, with the message starting just below it, so the
        // narrower title is set smaller and held to one line.
        text->wrap = false;
    }
    // Five stars, numbered, that fill in gold up to the one picked.
    auto& ratings = PopupSpace(kit, window, "Ratings", {kRatings * kRatingStep, kRatingSize});
    for (int i = 0; i < kRatings; ++i) {
        // The index is shifted so that the middle star sits at 0: for five stars the centres are
        // at -300, -150, 0, 150 and 300. The callback captures `i` by value, as the loop variable
        // is gone by the time of a tap.
        auto& button = kit.ButtonAt(ratings, fmt::format("RatingButton{}", i), "", {0.5f, 0.5f},
                                    {(i - (kRatings - 1) / 2.f) * kRatingStep, 0}, {kRatingSize, kRatingSize},
                                    "ui_rating_star", kit.palette.panelText,
                                    [feedback, i] { feedback->OnRatingButtonClick(i); });
        auto& highlight = kit.Img(kit.Fill(button.gameObject(), "Highlight"), "ui_rating_star_filled");
        auto& number = kit.Label(kit.At(button.gameObject(), "Label", {0.5f, 0.5f}, {0, -6}, {60, 50}),
                                 fmt::format("{}", i + 1), f.small, kit.palette.panelText, TextAnchor::MiddleCenter,
                                 true);
        // The number lies on top of the button, so it must let taps through to it.
        number.raycastTarget = false;
        highlight.gameObject().SetActive(false);
        // Pushed in loop order, so entry `i` belongs to the button that reports rating `i`.
        // Ratings are counted from 0 in the code, although the player sees 1 to 5.
        feedback->buttonRatingBg.push_back(&highlight);
    }
    // Added after the ratings, so it is placed under them, and the window grows again to make
    // room.
    auto& fieldObject = PopupSpace(kit, window, "FeedbackInput", {l.popupWidth - 2 * l.margin, kFieldHeight});
    kit.Img(fieldObject, "ui_input_box", engine::Color::White(), true);
    auto& field = fieldObject.AddComponent<engine::InputField>();
    field.characterLimit = 280;
    field.textComponent = &kit.Label(kit.Fill(fieldObject, "Text", 24), "", f.body, kit.palette.panelText,
                                     TextAnchor::UpperLeft);
    // The hint has the same inset and alignment as the typed text, so what the player types starts
    // exactly where the hint stood.
    field.placeholder = &kit.Label(kit.Fill(fieldObject, "Placeholder", 24), "Tell us more (optional)", f.body,
                                   kit.palette.mutedText, TextAnchor::UpperLeft);
    feedback->_feedBackInputField = &field;
    PopupButtons(kit, window, "FeedbackSubmitButton", "SUBMIT", [feedback] { feedback->OnSubmitButtonClick(); });
    // PopupButtons returns nothing, so the button is looked up by name. The name must be the one
    // passed just above, because the result is used without a check.
    feedback->_submitButton = window.FindDeep("FeedbackSubmitButton")->GetComponent<engine::Button>();
    kit.IconButton(window, "FeedbackCloseButton", {1, 1}, {-24, -24}, "ui_icon_close",
                   [feedback] { feedback->OnCloseButtonClick(); });
    // The registry's popup controller opens this popup later through the pointer, which is why it
    // is stored only after the window is complete.
    popups._chapterFeedbackHandler = feedback;

    ChapterEndPopUpController* end = nullptr;
    auto& endWindow = MakePopup(kit, canvas, "ChapterEndPopup", "To be continued",
                                "You have read every chapter written so far. New chapters are on their way!", end);
    end->_descriptionText = endWindow.Find("Message")->GetComponent<engine::Text>();
    PopupButtons(kit, endWindow, "ChapterEndOkButton", "OK", [end] { end->OnOkButtonClick(); });
    popups._chapterEndPopUpController = end;
}

// The registry's canvas with every popup that outlives the catalogue scene.
void BuildPopupRegistry(engine::Scene& scene, const UiKit& kit, const ContentPaths& paths) {
    // Both controllers sit on the canvas object itself, so every popup below them shares one
    // canvas and one lifetime.
    auto& root = scene.CreateObject(kInGameUIObject);
    root.AddComponent<engine::Canvas>().sortingOrder = kPopupSorting;
    auto& registry = root.AddComponent<InGameUIController>();
    auto& popups = root.AddComponent<PopupUIController>();
    registry._popupController = &popups;

    GameQuitPopUp* quit = nullptr;
    auto& quitWindow = MakePopup(kit, root, "QuitPopup", "Leaving so soon?", "Your story will be waiting for you.", quit);
    // The primary button, on the right, is QUIT, and it is wired to OnCancelButtonClick; STAY goes
    // to OnKeepPlayingButtonClick. Mind this when changing either handler.
    PopupButtons(kit, quitWindow, "QuitButton", "QUIT", [quit] { quit->OnCancelButtonClick(); }, "KeepPlayingButton",
                 "STAY", [quit] { quit->OnKeepPlayingButtonClick(); });
    registry._gameQuitPopUp = quit;

    NoInternetConnectionController* offline = nullptr;
    auto& offlineWindow = MakePopup(kit, root, "NoInternetPopup", "No connection",
                                    "Connect to the internet and try again.", offline);
    PopupButtons(kit, offlineWindow, "NoInternetOkButton", "OK", [offline] { offline->OnOKButtonClick(); });
    kit.IconButton(offlineWindow, "NoInternetCloseButton", {1, 1}, {-24, -24}, "ui_icon_close",
                   [offline] { offline->OnCloseButtonClick(); });
    registry.noInternetConnectionController = offline;
    // The same popup is reachable from both controllers; there is one object, not two.
    popups._noInternetController = offline;

    NotEnoughKeysController* keys = nullptr;
    auto& keysWindow = MakePopup(kit, root, "NotEnoughKeysPopup", "Out of keys",
                                 "A new chapter costs one key. Keys refill over time: come back soon!", keys);
    // The icon's row is made before the buttons and pushes the window's height up, so the message,
    // the icon and the button do not overlap.
    kit.Img(PopupSpace(kit, keysWindow, "KeyIcon", {110, 110}), "ui_icon_key");
    PopupButtons(kit, keysWindow, "NotEnoughKeysCloseButton", "CLOSE", [keys] { keys->OnCloseButtonClick(); });
    popups._notEnoughKeysController = keys;

    ChapterLocked* locked = nullptr;
    auto& lockedWindow = MakePopup(kit, root, "ChapterLockedPopup", "Chapter locked",
                                   "Finish the chapters before this one to open it.", locked);
    kit.Img(PopupSpace(kit, lockedWindow, "LockIcon", {110, 110}), "ui_icon_lock");
    PopupButtons(kit, lockedWindow, "ChapterLockedOkButton", "GOT IT", [locked] { locked->OnOkClick(); });
    popups._chapterLock = locked;

    ChapterResetController* restart = nullptr;
    auto& restartWindow = MakePopup(kit, root, "ChapterRestartPopup", "Restart the book?",
                                    "Start again from the first chapter. Your gems and keys stay with you.", restart);
    PopupButtons(kit, restartWindow, "ChapterRestartButton", "RESTART", [restart] { restart->OnChapterReset(); },
                 "ChapterRestartCancelButton", "CANCEL", [restart] { restart->OnCloseButtonClicked(); });
    registry._chapterRestartController = restart;

    RestartbookConfirmationPopUp* confirm = nullptr;
    auto& confirmWindow = MakePopup(kit, root, "RestartConfirmPopup", "Are you sure?",
                                    "Every choice made in this book will be forgotten.", confirm);
    PopupButtons(kit, confirmWindow, "RestartConfirmButton", "YES", [confirm] { confirm->OnConfirmButtonClick(); },
                 "RestartConfirmCancelButton", "NO", [confirm] { confirm->OnCloseConfirmButtonClick(); });
    // The two restart popups belong to the registry itself, unlike the key, lock and chapter-end
    // ones, which are held by the popup controller.
    registry._restartConfrimation = confirm;

    BuildChapterEndPopups(kit, root, popups);
    // A save the disk refused is told once, over every scene, without stopping the game.
    {
        const auto& l = kit.theme.layout;
        auto& holder = kit.Fill(root, "SaveFailureNoticeHolder");
        // Hangs 30 below the HUD, so the counts stay readable while the notice shows. With a
        // margin of 40 it is 1080 - 80 = 1000 wide.
        auto& banner = kit.At(holder, "SaveFailureNotice", {0.5f, 1}, {0, -l.hudHeight - 30},
                              {1080 - 2 * l.margin, 190});
        kit.Img(banner, "hud_toast", kit.palette.panelText);
        kit.Label(kit.Fill(banner, "SaveFailureText", 30), kSaveFailureText, kit.theme.fonts.small,
                  kit.palette.lightText, TextAnchor::MiddleCenter);
        banner.SetActive(false);
        // The component goes on the holder and only the banner is hidden, the same split as in
        // MakePopup: hiding the banner does not switch off the component that has to show it.
        holder.AddComponent<SaveFailureNotice>()._root = &banner;
    }
    // Settings open from the catalogue menu and from every chapter's HUD.
    registry.settingController = &BuildSettingsPopup(root, kit.theme, LoadSettingsContent(paths));

    // Keeps the canvas and everything under it when another scene loads. BuildCatalogUI checks for
    // a living registry before building one, otherwise each return to the catalogue would add a
    // second set.
    scene.GetEngine().Scenes().DontDestroyOnLoad(root);
}

// Gives the fallback in three cases: no sprite library is registered, the name is empty, or the
// library does not have it. The fallback is not checked itself.
std::string SpriteOr(const engine::Engine& engine, const std::string& sprite, const std::string& fallback) {
    auto* sprites = engine.Service<engine::SpriteLibrary>();
    return sprites && !sprite.empty() && sprites->Has(sprite) ? sprite : fallback;
}

}  // namespace

// Takes "#RRGGBB" or "#RRGGBBAA", in upper or lower case. `out` is written only on success, so a
// caller keeps its old colour when the text is refused. "#FF8000" gives 1, about 0.502, 0 and an
// alpha of 1.
bool ParseThemeColor(const std::string& text, engine::Color& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    // Alpha starts at 255, so the six-digit form is opaque.
    unsigned parts[4] = {0, 0, 0, 255};
    // Runs once for each pair of digits: three times for a length of 7, four for 9. The length
    // check above therefore keeps `i` inside `parts`.
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        unsigned value = 0;
        for (std::size_t k = 0; k < 2; ++k) {
            char ch = text[1 + i * 2 + k];
            unsigned digit;
            if (ch >= '0' && ch <= '9') digit = static_cast<unsigned>(ch - '0');
            else if (ch >= 'a' && ch <= 'f') digit = static_cast<unsigned>(ch - 'a' + 10);
            else if (ch >= 'A' && ch <= 'F') digit = static_cast<unsigned>(ch - 'A' + 10);
            else return false;
            // The first digit of a pair ends up worth sixteen times the second: "80" gives 8, then
            // 8 * 16 + 0 = 128.
            value = value * 16 + digit;
        }
        parts[i] = value;
    }
    out = {parts[0] / 255.f, parts[1] / 255.f, parts[2] / 255.f, parts[3] / 255.f};
    return true;
}

// Always returns a usable theme, as problems are logged and not passed on to the caller. An
// unreadable file gives the defaults of CatalogTheme.
CatalogTheme LoadCatalogTheme(const std::filesystem::path& file) {
    CatalogTheme theme;
    auto text = engine::ReadText(file);
    if (!text) {
        engine::log::Error(fmt::format("{}: cannot be read; the catalogue uses its built-in look", file.string()));
        return theme;
    }
    // Reads over the defaults, and errors do not stop the build: each is logged with the file's
    // path, and the theme is used as it stands after reading.
    auto result = engine::json::Read(*text, theme);
    for (const auto& error : result.errors) engine::log::Error(fmt::format("{}: {}", file.string(), error));
    // A value of 1.5 is raised to 2, while 2 itself passes. Only themes read from a file get this
    // check; one passed straight to BuildCatalogUI is taken as it is.
    if (theme.timings.splashSeconds < 2) {
        engine::log::Error(fmt::format("{}: /timings/splashSeconds: must be at least 2, using 2", file.string()));
        theme.timings.splashSeconds = 2;
    }
    return theme;
}

void BuildCatalogUI(engine::Scene& scene, const GameContentSet& content) {
    BuildCatalogUI(scene, content, LoadCatalogTheme(content.paths.contentFolder / "theme.json"));
}

// Needs `content.records.catalog` to be set, as it is dereferenced at once; the catalogue itself
// may be empty. Siblings are created from back to front, with the splash as the exception.
void BuildCatalogUI(engine::Scene& scene, const GameContentSet& content, const CatalogTheme& theme) {
    engine::Engine& engine = scene.GetEngine();
    UiKit kit(theme);
    const auto& l = theme.layout;
    const auto& f = theme.fonts;
    const auto& p = kit.palette;
    const CatalogSO& catalog = *content.records.catalog;

    // The popups survive scene loads, so on later visits the existing ones are reused. They keep
    // the theme they were first built with, even if this call brings another.
    if (!InGameUIController::inGameUIController()) BuildPopupRegistry(scene, kit, content.paths);

    auto& canvasObject = scene.CreateObject("CatalogCanvas");
    canvasObject.AddComponent<engine::Canvas>();
    kit.Img(kit.Fill(canvasObject, "Background"), "ui_background", engine::Color::White());

    // The splash first: it reads the "chapter just ended" flag before the story list clears it.
    auto& splashObject = kit.Fill(canvasObject, "Splash");
    auto& splashCanvas = splashObject.AddComponent<engine::Canvas>();
    // The splash is created before the panels and would otherwise be drawn beneath them. A canvas
    // of its own, with its own sorting order, lifts it over its later siblings.
    splashCanvas.overrideSorting = true;
    splashCanvas.sortingOrder = kSplashSorting;
    kit.Img(splashObject, "ui_splash", engine::Color::White(), true);
    kit.TextAt(splashObject, "GameTitle", theme.texts.gameTitle, {0.5f, 0.5f}, {0, 160}, {1000, 140}, f.title + 24,
               p.lightText, TextAnchor::MiddleCenter, true);
    kit.TextAt(splashObject, "Tagline", theme.texts.splashTagline, {0.5f, 0.5f}, {0, 40}, {1000, 80}, f.body,
               p.gold);
    auto& barBack = kit.At(splashObject, "SplashBarBack", {0.5f, 0}, {0, 360}, {l.barWidth, l.barHeight});
    kit.Img(barBack, "ui_bar", p.barBack);
    auto& splashBar = kit.Img(kit.Fill(barBack, "SplashBar"), "ui_bar", p.barFill);
    // A filled image shows the part given by fillAmount, so the bar can grow without being
    // resized. It starts empty.
    splashBar.type = engine::ImageType::Filled;
    splashBar.fillAmount = 0;
    auto& splash = splashObject.AddComponent<SplashScreenController>();
    splash._root = &splashObject;
    splash.LoadingImage = &splashBar;
    splash.LoadingTime = theme.timings.splashSeconds;

    // Its fields are set one by one as the panels below are finished, the last of them at the end
    // of this method.
    auto& manager = scene.CreateObject("UIManager").AddComponent<UIManager>();
    manager._splashScreen = &splash;

    // ---- story list ----
    auto& storyList = kit.Fill(canvasObject, "StoryList");
    auto& stories = storyList.AddComponent<StoryDataHandler>();
    stories._root = &storyList;
    // Measured down from the top edge, 40 below the HUD: a hudHeight of 140 gives -180. The story
    // list and the book panel both start from it, so their top rows line up.
    const float top = -(l.hudHeight + 40);
    kit.TextAt(storyList, "StoriesHeading", theme.texts.storiesHeading, {0, 1}, {l.margin, top}, {900, 90}, f.heading,
               p.lightText, TextAnchor::MiddleLeft, true);
    const float cardWidth = 1080 - 2 * l.margin;
    {
        // Only the first story gets a card. With an empty catalogue the card is still built, with
        // blank texts and the default cover.
        const Story* story = catalog._stories.empty() ? nullptr : &catalog._stories.front();
        // The card passes index 0, which is also its place in `_storyData`. The manager is looked
        // up at the tap and the tap is ignored when there is none.
        auto& card = kit.ButtonAt(storyList, kStoryCardObject, "", {0.5f, 1}, {0, top - 110},
                                  {cardWidth, l.storyCardHeight}, "ui_card", p.panelText,
                                  [] { if (auto* m = UIManager::_uiManager()) m->ClickOnStory(0); });
        auto& cardObject = card.gameObject();
        auto& cover = kit.Img(kit.At(cardObject, "Cover", {0.5f, 1}, {0, -24},
                                     {cardWidth - 48, l.coverHeight}),
                              SpriteOr(engine, story ? story->_storyCover : "", "ui_cover_story"));
        // The cover is stretched to fill its box instead of keeping its proportions.
        cover.preserveAspect = false;
        auto& title = kit.TextAt(cardObject, "StoryTitle", story ? story->_storyName : "", {0.5f, 1},
                                 {0, -l.coverHeight - 50}, {cardWidth - 80, 90}, f.heading, p.panelText,
                                 TextAnchor::MiddleLeft, true);
        kit.TextAt(cardObject, "StoryDescription", story ? story->_storyDescription : "", {0.5f, 1},
                   {0, -l.coverHeight - 150}, {cardWidth - 80, 130}, f.body, p.mutedText, TextAnchor::UpperLeft);
        // Left blank here; the story list's controller gets this text through the entry below.
        auto& status = kit.TextAt(cardObject, "StoryStatus", "", {0, 0}, {40, 50}, {500, 90}, f.small,
                                  p.accentDark, TextAnchor::MiddleLeft, true);
        auto& read = kit.At(cardObject, "ReadBadge", {1, 0}, {-40, 40}, {260, 100});
        kit.Img(read, "ui_button_primary");
        kit.Label(kit.Fill(read, "Label"), "READ", f.button, p.lightText, TextAnchor::MiddleCenter, true);
        StoryDataHandler::StoryData entry;
        entry._storyName = story ? story->_storyName : "";
        entry._storyImage = &cover;
        entry._storyStatusText = &status;
        entry._storyTitleText = &title;
        entry._storyPanel = &cardObject;
        stories._storyData.push_back(entry);
    }
    {
        // Placed 40 under the story card. With `top` at -180 and a storyCardHeight of 900, that
        // card runs from -290 to -1190 and this one starts at -1230. It passes index 1, for which
        // `_storyData` has no entry.
        auto& soon = kit.ButtonAt(storyList, kComingSoonCardObject, "", {0.5f, 1},
                                  {0, top - 150 - l.storyCardHeight},
                                  {cardWidth, l.comingSoonHeight}, "ui_card_dark", p.lightText,
                                  [] { if (auto* m = UIManager::_uiManager()) m->ClickOnStory(1); });
        kit.TextAt(soon.gameObject(), "ComingSoonText", theme.texts.comingSoon, {0.5f, 0.5f}, {0, 0},
                   {cardWidth - 80, 100}, f.body, p.lightText, TextAnchor::MiddleCenter, true);
    }
    manager._storyDataHandler = &stories;

    // ---- book panel ----
    auto& bookObject = kit.Fill(canvasObject, "BookPanel");
    auto& book = bookObject.AddComponent<BookDataHandler>();
    book._root = &bookObject;
    book.lockImage = "ui_icon_lock";
    book.coverFallback = "ui_cover_chapter";
    kit.IconButton(bookObject, kBookBackButtonObject, {0, 1}, {l.margin, top}, "ui_icon_back",
                   [] { if (auto* m = UIManager::_uiManager()) m->OnBackButton(); });
    // Null when the catalogue has no story; the count is then 0 and the panel holds just its back
    // button.
    const auto* books = catalog._stories.empty() ? nullptr : &catalog._stories.front()._books;
    const std::size_t bookCount = books ? books->size() : 0;
    // Each book gets a full panel, all on the same spot and all hidden at the end of the loop. The
    // order of `_booksData` follows the record's books, so the same index fits both.
    for (std::size_t b = 0; b < bookCount; ++b) {
        const Book& record = (*books)[b];
        auto& bookPanel = kit.Fill(bookObject, fmt::format("Book{}", b));
        auto& bookTitle = kit.TextAt(bookPanel, "BookTitle", record._bookName, {0.5f, 1}, {0, top}, {700, 90},
                                     f.heading, p.lightText, TextAnchor::MiddleCenter, true);
        kit.TextAt(bookPanel, "BookDescription", record._bookDescription, {0.5f, 1}, {0, top - 100}, {900, 60},
                   f.small, p.gold);
        auto& view = kit.At(bookPanel, "ChapterSelection", {0.5f, 0.5f}, {0, -90}, {1080, l.chapterCardHeight});
        // An invisible image that still takes touches, so a swipe that starts beside or between
        // the cards reaches the carousel too.
        kit.Img(view, "", engine::Color::Clear(), true);
        // Cuts off the cards that reach beyond the view, as the strip of pages is moved sideways
        // inside it.
        view.AddComponent<engine::RectMask>();
        auto& pages = kit.At(view, "Pages", {0, 0.5f}, {0, 0}, {1080, l.chapterCardHeight});
        // The strip is held by its left edge, so moving it by x shifts the first card by the same
        // x.
        pages.Rect().pivot = {0, 0.5f};
        auto& carousel = view.AddComponent<engine::ScrollSnap>();
        carousel.content = &pages;
        carousel.pageWidth = l.chapterCardWidth;
        carousel.pageSpacing = l.pageSpacing;
        carousel.snapDuration = theme.timings.pageSnapSeconds;
        for (std::size_t c = 0; c < record._chapters.size(); ++c) {
            const Chapter& chapter = record._chapters[c];
            const float w = l.chapterCardWidth, h = l.chapterCardHeight;
            // Every card is created at the same position. The carousel has the page width and
            // spacing to set them apart, so cards must be direct children of `pages`, in chapter
            // order.
            auto& page = kit.At(pages, fmt::format("ChapterCard{}", c), {0, 0.5f}, {0, 0}, {w, h});
            kit.Img(page, "ui_card", engine::Color::White(), true);
            auto& handler = page.AddComponent<ChapterDataHandler>();
            handler._chapterImage = &kit.Img(kit.At(page, "Cover", {0.5f, 1}, {0, -24},
                                                    {w - 48, l.coverHeight}),
                                             SpriteOr(engine, chapter._chapterCover, "ui_cover_chapter"));
            handler._chapterStatusText = &kit.TextAt(page, "ChapterStatus", "", {0.5f, 1}, {0, -l.coverHeight - 50},
                                                     {w - 80, 60}, f.small, p.accentDark, TextAnchor::MiddleLeft, true);
            handler._chapterTitleText = &kit.TextAt(page, "ChapterTitle", chapter._chapterName, {0.5f, 1},
                                                    {0, -l.coverHeight - 110}, {w - 80, 80}, f.heading - 8,
                                                    p.panelText, TextAnchor::MiddleLeft, true);
            handler._chapterUnlockDescriptionText =
                &kit.TextAt(page, "ChapterDescription", chapter._chapterDescription, {0.5f, 1},
                            {0, -l.coverHeight - 200}, {w - 80, 170}, f.body, p.mutedText, TextAnchor::UpperLeft);

            // This panel and the lock panel share the foot of the card, so just one of them may
            // show at a time. The card starts with this one visible.
            auto& unlock = kit.At(page, "UnlockPanel", {0.5f, 0}, {0, 60},
                                  {l.buttonWidth, l.buttonHeight});
            // Every card has this same callback and it names no chapter, so the manager has to
            // know by itself which card is in front.
            auto& play = kit.ButtonAt(unlock, "PlayButton", "", {0.5f, 0.5f}, {0, 0}, {l.buttonWidth, l.buttonHeight},
                                      "ui_button_primary", p.lightText,
                                      [] { if (auto* m = UIManager::_uiManager()) m->ClickOnChapter(); });
            // The card centres the label, or the key mark and the label together (ChapterDataHandler).
            auto& playLabel = kit.Label(kit.At(play.gameObject(), "PlayLabel", {0.5f, 0.5f}, {0, 0},
                                               {l.buttonWidth - 40, l.buttonHeight - 20}),
                                        "PLAY", f.button, p.lightText, TextAnchor::MiddleCenter, true);
            auto& mark = kit.At(play.gameObject(), "KeyMark", {0.5f, 0.5f}, {0, 0}, {70, 70});
            kit.Img(mark, "ui_icon_key");
            handler._playButton = &play;
            handler._playButtonText = &playLabel;
            handler._lockGameObject = &mark;
            handler._chapterUnlockPanel = &unlock;

            auto& lockPanel = kit.At(page, "LockPanel", {0.5f, 0}, {0, 60}, {w - 80, 200});
            // The captured reference means the component itself, not the local name, so it stays
            // valid after this method returns. The button and the component belong to the same
            // canvas and go together.
            auto& lockButton = kit.ButtonAt(lockPanel, "LockButton", "", {0.5f, 1}, {0, 0}, {110, 110},
                                            "ui_icon_lock", p.panelText,
                                            [&book] { book.OnLockChapterClicked(); });
            kit.TextAt(lockPanel, "LockedNotice", theme.texts.lockedNotice, {0.5f, 0}, {0, 10}, {w - 80, 60}, f.small,
                       p.mutedText, TextAnchor::MiddleCenter);
            handler._lockButton = &lockButton;
            handler._chapterLockPanel = &lockPanel;
            lockPanel.SetActive(false);
        }
        kit.TextAt(bookPanel, "SwipeHint", theme.texts.swipeHint, {0.5f, 0}, {0, 80}, {900, 60}, f.small, p.lightText);
        BooksData entry;
        entry._bookName = record._bookName;
        entry._bookTitleText = &bookTitle;
        entry._bookPanel = &bookPanel;
        entry._chapterSelection = &carousel;
        // The entry joins the record's name with the panel, title and carousel built for it, which
        // is all the controller needs to switch books.
        book._booksData.push_back(entry);
        bookPanel.SetActive(false);
    }
    // The book panel starts hidden and the story list visible, so the list is what lies under the
    // splash.
    bookObject.SetActive(false);
    manager._bookDataHandler = &book;

    // ---- HUD and menu over the panels ----
    auto& hudObject = kit.At(canvasObject, "HUD", {0.5f, 1}, {0, 0}, {1080, l.hudHeight});
    kit.Img(hudObject, "", p.hud);
    auto& hud = hudObject.AddComponent<HUDController>();
    hud._root = &hudObject;
    // Makes one count box, `x` from the HUD's right edge, and returns its text so that the caller
    // can keep it. At 220 wide and placed 240 apart, two boxes have 20 between them.
    auto pill = [&](const char* name, const char* icon, float x) -> engine::Text& {
        auto& o = kit.At(hudObject, name, {1, 0.5f}, {x, 0}, {220, 90});
        kit.Img(o, "ui_pill");
        kit.Img(kit.At(o, "Icon", {0, 0.5f}, {14, 0}, {70, 70}), icon);
        return kit.TextAt(o, "Count", "0", {1, 0.5f}, {-14, 0}, {126, 80}, f.hud, p.lightText, TextAnchor::MiddleCenter,
                          true);
    };
    hud._gemsText = &pill("Gems", "ui_icon_gem", -l.margin);
    hud._keysText = &pill("Keys", "ui_icon_key", -l.margin - 240);
    // Both texts were created as "Count"; separate names let a search by name tell them apart.
    hud._gemsText->gameObject().SetName("GemsText");
    hud._keysText->gameObject().SetName("KeysText");
    // The countdown to the next key sits left of the key count and shows only while keys refill.
    // "HH:MM:SS" stays on one line: a little smaller than the counts, in a box that holds it.
    auto& timer = kit.At(hudObject, "KeysTimer", {1, 0.5f}, {-l.margin - 480, 0}, {240, 90});
    hud.keysTimer._keysTimmerText = &kit.TextAt(timer, "KeysTimerText", "", {0.5f, 0.5f}, {0, 0}, {240, 80},
                                                f.hud - 4, p.lightText, TextAnchor::MiddleCenter, true);
    hud.keysTimer._keysTimmerText->wrap = false;
    // The box is handed over as well as the text, so the countdown can be shown and hidden as a
    // whole.
    hud.keysTimer._timmerTextGameObject = &timer;
    timer.SetActive(false);
    hudObject.SetActive(false);
    manager._hudController = &hud;

    auto& menuObject = kit.At(canvasObject, "CatalogMenu", {0, 1}, {0, -l.hudHeight / 2}, {400, l.hudHeight});
    // The middle of the menu's left edge is set on the HUD's centre line. With a hudHeight of 140
    // it sits at -70 and the menu covers 0 to -140, just as the HUD does.
    menuObject.Rect().pivot = {0, 0.5f};
    auto& menu = menuObject.AddComponent<CatalogMenuUIController>();
    menu._root = &menuObject;
    auto& settings = kit.IconButton(menuObject, "SettingsButton", {0, 0.5f}, {l.margin, 0},
                                    "ui_icon_settings", [&menu] { menu.OnSettingButtonClicked(); });
    auto& restart = kit.IconButton(menuObject, "RestartButton", {0, 0.5f}, {l.margin + l.iconSize + 30, 0},
                                   "ui_icon_restart", [&menu] { menu.OnChapterRestartButtonClicked(); });
    menu._settingButton = &settings.gameObject();
    menu._ChapterRestartButton = &restart.gameObject();
    // The two buttons are switched off one by one and the menu object stays active, so each can be
    // shown without the other.
    settings.gameObject().SetActive(false);
    restart.gameObject().SetActive(false);
    // The manager's backPanel is this menu, not the back button of the book panel.
    manager.backPanel = &menuObject;

    // ---- loading screen, over everything ----
    auto& loadingObject = scene.CreateObject("LoadingCanvas");
    loadingObject.AddComponent<engine::Canvas>().sortingOrder = kLoadingSorting;
    auto& loading = kit.Fill(loadingObject, "LoadingScreen");
    auto& loadingBar = kit.LoadingLook(loading, "Loading");
    // Only the screen is hidden; its canvas stays active, so showing this one object is enough to
    // bring it up.
    loading.SetActive(false);
    manager.gameLoadingScreen = &loading;
    manager.loadingImage = &loadingBar;
}

}  // namespace game
