// The dialogue history's objects: a dim backdrop, a window of rows, scroll and close buttons.
#include "content/history_panel.h"

#include <string>

#include "content/ui_kit.h"
#include "engine/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "story/dialogue_history.h"
#include "ui/history_popup.h"

namespace game {

namespace {
using engine::TextAnchor;

const engine::Color kLight = engine::Color::White();
const engine::Color kDark{0.17f, 0.18f, 0.26f, 1};
const engine::Color kDim{0.04f, 0.05f, 0.10f, 0.8f};
constexpr float kWindowHeight = 1560;
// A row is at least as tall as two lines of the small font at normal size, and grows with a
// longer line or a larger text size; the rows fill the room between the title and the position
// line ("Lines 3-10 of 24"), eight of them at their smallest.
constexpr float kRowHeight = 130;
constexpr float kRowGap = 10;
constexpr float kRowsTop = -170;
constexpr float kPositionBottom = 190;
constexpr float kPositionHeight = 60;
constexpr float kRowsRoom = kWindowHeight + kRowsTop - kPositionBottom - kPositionHeight - kRowGap;

}  // namespace

HistoryPopUp& BuildHistoryPanel(engine::GameObject& canvas, const CatalogTheme& theme) {
    const UiKit kit(theme);
    const auto& l = theme.layout;
    const auto& f = theme.fonts;
    auto& holder = kit.Fill(canvas, std::string(kHistoryPopupObject) + "Holder");
    // The recorder sits on the holder, which stays active: it hears every line, shown or not.
    auto& history = holder.AddComponent<DialogueHistory>();
    auto& root = kit.Fill(holder, kHistoryPopupObject);
    root.AddComponent<engine::CanvasGroup>();
    kit.Img(kit.Fill(root, "Backdrop"), "", kDim, true);  // catches taps: none reaches the story
    const float width = 1000;
    auto& window = kit.At(root, "Window", {0.5f, 0.5f}, {0, 0}, {width, kWindowHeight});
    kit.Img(window, "ui_panel", engine::Color::White(), true);
    kit.Label(kit.At(window, "Title", {0.5f, 1}, {0, -40}, {width - 240, 90}), "History", f.heading, kDark,
              TextAnchor::MiddleCenter, true);

    auto& popup = holder.AddComponent<HistoryPopUp>();
    const CatalogTheme::Reader& reader = theme.reader;
    popup.textScales = {reader.smallTextScale, 1, reader.largeTextScale, reader.extraLargeTextScale};
    popup.rowFontSize = f.small;
    popup.rowsTop = kRowsTop;
    popup.rowsRoom = kRowsRoom;
    popup.minRowHeight = kRowHeight;
    popup.rowGap = kRowGap;
    // The popup places the rows as it fills them; these are their places at the smallest height.
    for (int row = 0; row < kHistoryRows; ++row) {
        auto& text = kit.Label(kit.At(window, "HistoryRow" + std::to_string(row + 1), {0.5f, 1},
                                      {0, kRowsTop - row * (kRowHeight + kRowGap)}, {width - 100, kRowHeight}),
                               "", f.small, kDark, TextAnchor::MiddleLeft);
        popup.rows.push_back(&text);
    }
    popup.positionText = &kit.Label(kit.At(window, kHistoryPositionObject, {0.5f, 0}, {0, kPositionBottom},
                                           {width - 100, kPositionHeight}),
                                    "", f.small, kDark, TextAnchor::MiddleCenter);
    kit.ButtonAt(window, kHistoryUpButtonObject, "OLDER", {0, 0}, {l.margin, 40},
                            {l.buttonWidth - 60, l.buttonHeight}, "ui_button_secondary", kDark,
                            [&popup] { popup.ScrollUp(); });
    kit.ButtonAt(window, kHistoryDownButtonObject, "NEWER", {1, 0}, {-l.margin, 40},
                              {l.buttonWidth - 60, l.buttonHeight}, "ui_button_secondary", kDark,
                              [&popup] { popup.ScrollDown(); });
    kit.ButtonAt(window, kHistoryCloseButtonObject, "", {1, 1}, {-24, -24}, {l.iconSize, l.iconSize},
                 "ui_icon_close", kLight, [&popup] { popup.OnCloseButtonClicked(); });

    auto& animator = holder.AddComponent<engine::Animator>();
    AddPopupFadeClips(animator, kHistoryPopupObject, theme.timings.popupInSeconds, theme.timings.popupOutSeconds);
    popup.history = &history;
    popup._root = &root;
    popup._animator = &animator;
    popup._panelInAudioBehaviourType = AudioBehaviourType::ScreenIn;
    popup._panelaOutAudioBehaviourType = AudioBehaviourType::ScreenOut;
    root.SetActive(false);
    return popup;
}

}  // namespace game
