// The game's story stage: its content operations.
#include "story/stage_new_layered.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "flowchart/character.h"

namespace game {

// Lets content remove a character by name of operation: Awake sets up the base controller, then
// registers a callback to DestroyCharacter, which does nothing when the scene holds no character.
void LayeredStage::Awake() {
    PortraitControllerNewNew::Awake();
    RegisterOperation("DestroyCharacter", [this] { DestroyCharacter(); });
}

void LayeredStage::DestroyCharacter() {
    auto* character = GetEngine().FindObjectOfType<flowchart::Character>();
    if (!character) return;
    engine::log::Info(character->gameObject().name() + " is destroy");
    GetEngine().Destroy(character->gameObject());
}

}  // namespace game
