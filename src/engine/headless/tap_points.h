// Where a player's finger goes: the control of a name or of the words on it, and a point of the
// story that no control covers. The headless driver taps there; the web page's probe tells its
// journeys where to touch.
#pragma once

#include <optional>
#include <string_view>

#include "engine/math.h"

namespace engine {

class Engine;

/// Where a player would tap the control of `nameOrLabel`: a reachable control of that name, else
/// one whose label reads it, else the topmost drawn text that reads it, where a tap reaches an
/// interactable control or none. Screen units; nothing when none can be reached.
std::optional<Vec2> TapPointFor(Engine& engine, std::string_view nameOrLabel);

/// Where a player taps the story on (to the next line): the middle of the screen when no control
/// covers it, else the first free point of a grid from the bottom up. Screen units.
Vec2 StoryTapPoint(Engine& engine);

}  // namespace engine
