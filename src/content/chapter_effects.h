// Builds the chapter scene's visual effects: rain on the window, drifting snow and mist, sparkles
// for a reward, a flash for a shock and a lamp's flare. Each is an effect object the story plays
// by name ("effect Rain"), drawn over the characters and under the dialogue box.
#pragma once

#include <string>
#include <vector>

#include "engine/scene.h"

namespace game {

/// The names the story plays effects by, in the order they are built.
const std::vector<std::string>& ChapterEffectNames();

/// Adds the effects' canvas; call after the stage is built, before the dialogue box.
void BuildChapterEffects(engine::Scene& scene);

}  // namespace game
