// Placing a character builder, and removing the player's portrait object.
#include "customization/character_builder_commands.h"

#include <fmt/format.h>

#include "customization/character_builder.h"
#include "customization/layered_portrait.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "flowchart/flowchart.h"

namespace game {

// Two flowchart commands act on scene objects: one places, activates and assembles a character
// builder, the other finds a layered portrait by its type and destroys it. Each reaches Continue
// once on every path, so a missing object is logged and the story still goes on.
void CustomPotrait::OnEnter() {
    engine::GameObject* object = characterBuilder.GetGameObject();
    if (!object) {
        engine::log::Warning("CustomPotrait has no character builder: set its characterBuilder field");
        Continue();
        return;
    }
    auto& place = object->Rect().localPosition;
    // Missing coordinates count as 0, so a position of [5, 2] becomes 5, 2, 0. Entries past the
    // third are ignored.
    place = {position.size() > 0 ? position[0] : 0, position.size() > 1 ? position[1] : 0,
             position.size() > 2 ? position[2] : 0};
    object->SetActive(true);  // a builder waking up takes its face lists and clamps its options
    if (auto* builder = object->GetComponent<CharacterBuilder>()) {
        if (builder->randomize) builder->RandomSwap();
        else builder->SetSwap();
    }
    Continue();
}

std::string CustomPotrait::GetSummary() const {
    return characterBuilder.Empty() ? "Error: no character builder" : characterBuilder.name;
}

void DestroyPlayer::OnEnter() {
    flowchart::Flowchart* chart = GetFlowchart();
    CharacterPortraitPrefabController* found =
        chart ? chart->GetEngine().FindObjectOfType<CharacterPortraitPrefabController>() : nullptr;
    // Assigned even when the search finds nothing, so a reference from an earlier run is cleared.
    playerObject = found;
    if (found) {
        // The name is copied before the object is destroyed, because the summary still needs it
        // afterwards. A non-null found also implies a non-null chart, which is why chart is used
        // here without another check.
        foundName_ = found->gameObject().name();
        chart->GetEngine().Destroy(found->gameObject());
    } else {
        engine::log::Error("Player is missing");
    }
    Continue();
}

std::string DestroyPlayer::GetSummary() const {
    // The name is empty until a run has found a portrait, so a command that has not run yet also
    // reports the object as missing.
    if (foundName_.empty()) return "Player object is missing";
    return foundName_ + " Destroy";
}

}  // namespace game
