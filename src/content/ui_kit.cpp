// The theme's colour names read once per build, and the buttons' click sounds.
#include "content/ui_kit.h"

#include <fmt/format.h>

#include "core/audio_on_button_click.h"
#include "engine/game_object.h"
#include "engine/log.h"

namespace game {
namespace {

// `name` serves only the error line, which points to the key under /colors that did not read; the
// build carries on with the returned colour.
engine::Color ColorOf(const std::string& text, const char* name) {
    engine::Color c = engine::Color::White();
    if (!ParseThemeColor(text, c))
        engine::log::Error(fmt::format(
            "theme.json: /colors/{}: expected \"#RRGGBB\" or \"#RRGGBBAA\", got '{}'", name, text));
    return c;
}

}  // namespace

Palette MakePalette(const CatalogTheme::Colors& c) {
    // Values reach Palette's members by position, and all of them are colours, so a swapped or
    // missing line still compiles and tints the wrong parts. Keep this order equal to the
    // declaration's.
    return {ColorOf(c.background, "background"),
            ColorOf(c.panel, "panel"),
            ColorOf(c.panelText, "panelText"),
            ColorOf(c.mutedText, "mutedText"),
            ColorOf(c.lightText, "lightText"),
            ColorOf(c.accent, "accent"),
            ColorOf(c.accentDark, "accentDark"),
            ColorOf(c.secondary, "secondary"),
            ColorOf(c.gold, "gold"),
            ColorOf(c.dim, "dim"),
            ColorOf(c.hud, "hud"),
            ColorOf(c.barBack, "barBack"),
            ColorOf(c.barFill, "barFill"),
            ColorOf(c.locked, "locked"),
            ColorOf(c.highContrastBackground, "highContrastBackground"),
            ColorOf(c.highContrastText, "highContrastText")};
}

// Adds a new component on each call, so a button that may already have one must be checked first,
// as AddChapterSceneExtras does; otherwise one click asks for two sounds.
AudioOnButtonClick& UiKit::AddClickSound(engine::Button& button, AudioBehaviourType kind) {
    auto& sound = button.gameObject().AddComponent<AudioOnButtonClick>();
    sound._audioBehaviourType = kind;
    sound.ConnectTo(button);
    return sound;
}

// Call it after the button's action is bound. It reuses the sound that ButtonAt added, so the
// switch keeps one sound and only its kind and its place among the handlers change.
void UiKit::ToggleSound(engine::Button& button) {
    auto* sound = button.gameObject().GetComponent<AudioOnButtonClick>();
    if (!sound) sound = &button.gameObject().AddComponent<AudioOnButtonClick>();
    sound->_audioBehaviourType = AudioBehaviourType::ToggleClick;
    sound->ConnectTo(button);  // connecting again moves the sound behind the handlers bound so far
}

void AddPopupFadeClips(engine::Animator& animator, const std::string& root, double in, double out) {
    engine::AnimationClip inClip{"in", in, false, {}, {}};
    // Alpha travels in the first of the three numbers: with `in` = 0.5 the keys are 0 at time 0
    // and 1 at time 0.5.
    inClip.tracks.push_back({root, engine::AnimatedProperty::Alpha, {{0, {0, 0, 0}}, {in, {1, 0, 0}}}});
    engine::AnimationClip outClip{"out", out, false, {}, {}};
    outClip.tracks.push_back({root, engine::AnimatedProperty::Alpha, {{0, {1, 0, 0}}, {out, {0, 0, 0}}}});
    // The event sits at the clip's full length, where alpha reaches 0; placed earlier, it would
    // report the popup done while still visible.
    outClip.events.push_back({out, "OnPanelOutAnimComplete"});
    animator.AddClip(std::move(inClip));
    animator.AddClip(std::move(outClip));
    animator.AddTransition("in", "in");
    animator.AddTransition("out", "out");
}

}  // namespace game
