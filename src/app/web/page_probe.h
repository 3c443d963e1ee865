// Answers the page's questions about what the player sees, for the browser journeys: where on
// the canvas the control of a name or a label is, and the visible texts. It never taps: the
// journey touches the page there, as a player would.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace engine {
class Engine;
}

namespace app::web {

/// Where a player would tap the control of `nameOrLabel` (an object's name, or the words on it
/// or on the screen), in canvas units from the top-left corner; nothing when none can be reached.
std::optional<engine::Vec2> TapPoint(engine::Engine& engine, std::string_view nameOrLabel);

/// Where a player taps the story on (to the next line): a point no control covers, the middle
/// of the screen when it is free; in canvas units from the top-left corner.
engine::Vec2 StoryTapPoint(engine::Engine& engine);

/// The engine the page's story_probe_* questions are about; null: none.
void SetProbedEngine(engine::Engine* engine);

}  // namespace app::web
