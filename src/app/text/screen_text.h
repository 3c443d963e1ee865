// Reads what one frame of the game shows as text for a terminal: the visible texts in reading
// order (top to bottom, then left to right), the controls a tap can reach as numbered choices,
// the dialogue as "Speaker: line", counts of gems and keys named as such. It only reads the game.
#pragma once

#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace app::text {

/// A control the player can tap now: numbered in reading order from 1, except the chapter HUD's
/// buttons, which keep a letter of their own (h home, c customise, s settings), so the story's
/// options keep their numbers when the HUD slides in.
struct Choice {
    std::string label;                     // "Look closer (20 gems)", "Settings", "Music [on]"
    engine::Weak<engine::GameObject> control;
    std::string key;                       // "1", "2", ... or a letter
};

struct ScreenText {
    /// What a reader sees, one row a line; choices are written "[key] label". A menu's options
    /// follow the rest of the screen, so they are read after the question that asks them.
    std::vector<std::string> lines;
    std::vector<Choice> choices;           // in reading order
    /// The chapter HUD's own texts (its caption), which come and go with the HUD: also in `lines`.
    std::vector<std::string> hudTexts;

    /// The choice with this key, or null.
    const Choice* Find(const std::string& key) const;

    /// The lines, each ending in "\n".
    std::string Render() const;
};

/// The screen as the player sees it after the latest frame. Texts under a popup (where a tap
/// would land on the popup's cover instead) are left out, as are controls a tap cannot reach.
ScreenText ReadScreen(engine::Engine& engine);

/// The canvas point where a tap reaches `control` now, or false when nothing there would reach it
/// (it is gone, hidden, disabled or covered).
bool TapPointOf(engine::Engine& engine, engine::GameObject& control, engine::Vec2& point);

/// "HomeButton" -> "Home", "SettingsBtn" -> "Settings", "musicToggle" -> "Music",
/// "BodyTonePanelPrevious" -> "Previous", "HUDCustomizationButton" -> "Customise",
/// "VisualOption2_1" -> "Picture 1": the name a control without any text is shown by, in the
/// words a player would use.
std::string ControlName(const std::string& objectName);

}  // namespace app::text
