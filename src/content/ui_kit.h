// The building blocks of the game's screens, in the look of the theme: children anchored at a
// point or stretched over their parent, images, labels, buttons and icon buttons (each with its
// click sound), and the theme's colours resolved once. Shared by the catalogue and the chapter
// scenes' panels.
#pragma once

#include <functional>
#include <string>

#include "content/catalog_ui.h"
#include "core/audio_manager.h"
#include "engine/animator.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

class AudioOnButtonClick;

// Resolves the theme's colour names once per build.
struct Palette {
    engine::Color background, panel, panelText, mutedText, lightText, accent, accentDark, secondary, gold,
        dim, hud, barBack, barFill, locked, highContrastBackground, highContrastText;
};

/// The theme's colours; a colour that does not read is logged and taken as white.
Palette MakePalette(const CatalogTheme::Colors& colors);

/// Clips "in" and "out" that fade the popup's `root` object in and out; "out" ends with the
/// "OnPanelOutAnimComplete" event that tells the popup it is done.
void AddPopupFadeClips(engine::Animator& animator, const std::string& root, double in, double out);

class UiKit {
public:
    explicit UiKit(const CatalogTheme& theme) : theme(theme), palette(MakePalette(theme.colors)) {}
    const CatalogTheme& theme;
    Palette palette;

    // A child anchored at one point of its parent (0..1 each way), with its pivot there too: the
    // position moves that point of the child (its top left for {0, 1}, its centre for {0.5, 0.5}).
    engine::GameObject& At(engine::GameObject& parent, std::string name, engine::Vec2 anchor,
                           engine::Vec2 position, engine::Vec2 size) const {
        auto& o = parent.CreateChild(std::move(name));
        auto& r = o.Rect();
        r.anchorMin = r.anchorMax = r.pivot = anchor;
        r.anchoredPosition = position;
        r.sizeDelta = size;
        return o;
    }
    // A child stretched over its parent, inset by `inset` on every side.
    engine::GameObject& Fill(engine::GameObject& parent, std::string name, float inset = 0) const {
        auto& o = parent.CreateChild(std::move(name));
        o.Rect().Stretch();
        o.Rect().sizeDelta = {-2 * inset, -2 * inset};
        return o;
    }
    engine::Image& Img(engine::GameObject& o, std::string sprite,
                       engine::Color color = engine::Color::White(), bool raycast = false) const {
        auto& image = o.AddComponent<engine::Image>();
        image.sprite = std::move(sprite);
        image.color = color;
        image.raycastTarget = raycast;
        return image;
    }
    engine::Text& Label(engine::GameObject& o, std::string text, int size, engine::Color color,
                        engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                        bool bold = false) const {
        auto& t = o.AddComponent<engine::Text>();
        t.text = std::move(text);
        t.font.family = theme.fonts.family;
        t.font.size = size;
        t.font.bold = bold;
        t.color = color;
        t.alignment = alignment;
        t.raycastTarget = false;
        return t;
    }
    engine::Text& TextAt(engine::GameObject& parent, std::string name, std::string text, engine::Vec2 anchor,
                         engine::Vec2 position, engine::Vec2 size, int fontSize, engine::Color color,
                         engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                         bool bold = false) const {
        return Label(At(parent, std::move(name), anchor, position, size), std::move(text), fontSize, color,
                     alignment, bold);
    }
    // A button with a sprite background and a centred label; the label is its first text. It
    // clicks (ButtonClick) when pressed.
    engine::Button& ButtonAt(engine::GameObject& parent, std::string name, std::string label,
                             engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                             std::string sprite, engine::Color labelColor,
                             std::function<void()> onClick) const {
        auto& o = At(parent, std::move(name), anchor, position, size);
        Img(o, std::move(sprite), engine::Color::White(), true);
        auto& button = o.AddComponent<engine::Button>();
        if (!label.empty())
            Label(Fill(o, "Label", 12), std::move(label), theme.fonts.button, labelColor,
                  engine::TextAnchor::MiddleCenter, true);
        AddClickSound(button);
        button.onClick.Add(&button, std::move(onClick));
        return button;
    }
    /// Puts the click sound on a button, connected ahead of the handlers bound after this call, so
    /// that a sound the button's action plays replaces the click. Returns the sound component.
    static AudioOnButtonClick& AddClickSound(engine::Button& button,
                                             AudioBehaviourType kind = AudioBehaviourType::ButtonClick);
    /// Makes a button a switch to the ear: it plays ToggleClick after its action has run, so the
    /// sound-effects switch is heard when it turns sound on and stays quiet when it turns it off.
    static void ToggleSound(engine::Button& button);
    // An icon button: a sprite only.
    // The loading screen's look on `screen`: the splash art, the game's title, the loading line and
    // a progress bar, named `prefix` + "Title", "Text", "BarBack" and "Bar". Returns the bar, empty.
    engine::Image& LoadingLook(engine::GameObject& screen, const std::string& prefix) const {
        const auto& l = theme.layout;
        Img(screen, "ui_splash", engine::Color::White(), true);
        TextAt(screen, prefix + "Title", theme.texts.gameTitle, {0.5f, 0.5f}, {0, 160}, {1000, 140},
               theme.fonts.title + 24, palette.lightText, engine::TextAnchor::MiddleCenter, true);
        TextAt(screen, prefix + "Text", theme.texts.loading, {0.5f, 0}, {0, 440}, {900, 70}, theme.fonts.body,
               palette.gold);
        auto& back = At(screen, prefix + "BarBack", {0.5f, 0}, {0, 360}, {l.barWidth, l.barHeight});
        Img(back, "ui_bar", palette.barBack);
        auto& bar = Img(Fill(back, prefix + "Bar"), "ui_bar", palette.barFill);
        bar.type = engine::ImageType::Filled;
        bar.fillAmount = 0;
        return bar;
    }
    engine::Button& IconButton(engine::GameObject& parent, std::string name, engine::Vec2 anchor,
                               engine::Vec2 position, std::string sprite,
                               std::function<void()> onClick) const {
        float s = theme.layout.iconSize;
        return ButtonAt(parent, std::move(name), "", anchor, position, {s, s}, std::move(sprite),
                        palette.lightText, std::move(onClick));
    }
};

}  // namespace game
