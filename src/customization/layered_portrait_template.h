// Owns the shape of the layered portrait template: the root image the stage animates, the group
// that carries its fade, and the stacked layer images, wired into a CharacterPortraitPrefabController.
// Scene builders and tests make the template here; it is never shown itself, only copied.
#pragma once

#include <string>

namespace engine {
class GameObject;
}

namespace game {

/// The names of the template's layer objects, bottom to top.
inline constexpr const char* kPortraitLayerObjects[] = {"BackgroundSwap", "Background", "HairBack", "Body",
                                                        "Cloth",          "FaceSwap",   "Face",     "HairFront"};

/// Builds an inactive portrait template under `parent`. Every layer stretches over the root's
/// rect and keeps its sprite's aspect, so layer art drawn on one shared canvas lines up.
engine::GameObject& BuildLayeredPortraitTemplate(engine::GameObject& parent, const std::string& name);

}  // namespace game
