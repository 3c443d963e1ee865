// Wires the reader's comfort settings into a chapter scene: the text size on the dialogue box,
// its name plate and the options; the text speed on the box's writer; auto-advance and
// tap-and-hold on the box's input. The numbers come from the theme's "reader" object.
#pragma once

#include "content/catalog_ui.h"
#include "engine/game_object.h"
#include "engine/scene.h"

namespace game {

/// Call after the dialogue box and the menu are built; the text size look goes on `canvas`.
void AddReaderComfort(engine::Scene& scene, engine::GameObject& canvas, const CatalogTheme& theme);

}  // namespace game
