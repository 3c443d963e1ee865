// Adds to a scene what sits beside the game rather than in it: the currency sounds, the
// frame-stats overlay, the click of the story's choice buttons and, in chapters of runs that
// enable it, the dialogue-box animation tester. Called once by each scene builder, after its own
// objects.
#pragma once

#include "engine/scene.h"

namespace game {

void AddCatalogSceneExtras(engine::Scene& scene);
/// Needs the chapter's dialogue box and choice menu to be built.
void AddChapterSceneExtras(engine::Scene& scene);

}  // namespace game
