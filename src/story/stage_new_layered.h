// Owns the game's story stage: the runtime's stage settings and registry, run by the layered
// portrait controller, plus the content operation that removes a story character from the scene.
#pragma once

#include <string>

#include "engine/component.h"
#include "story/layered_portrait_controller.h"

namespace game {

/// Offers "CharacterCustomisationDone" and "DestroyCharacter" to content.
class LayeredStage final : public engine::Cloneable<LayeredStage, PortraitControllerNewNew> {
public:
    /// Destroys the object of the first story character of the scene (content calls it).
    void DestroyCharacter();

    std::string TypeName() const override { return "LayeredStage"; }

protected:
    void Awake() override;
};

}  // namespace game
