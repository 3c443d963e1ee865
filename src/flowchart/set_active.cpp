/*
 * Applies activeState to the referenced object when the command runs; a reference that yields no
 * object gives a diagnostic and the block goes on.
 */
#include "flowchart/set_active.h"

#include <fmt/format.h>

#include "engine/game_object.h"

namespace flowchart {

void SetActive::OnEnter() {
    engine::GameObject* object = targetGameObject.GetGameObject();
    if (object) {
        object->SetActive(activeState);
    } else {
        // A field left blank and a name that finds no object get different texts, as each needs a
        // different correction.
        Diagnostic(targetGameObject.Empty() ? std::string("no target object")
                                            : fmt::format("object '{}' is not in the scene", targetGameObject.name),
                   "set targetGameObject to an object of the scene");
    }
    Continue();
}

std::string SetActive::GetSummary() const {
    if (targetGameObject.Empty()) return "Error: No game object selected";
    return fmt::format("{} = {}", targetGameObject.name, activeState);
}

void SetActive::Validate(CommandCheck& check) const {
    if (targetGameObject.Empty()) check.Error("targetGameObject", "SetActive needs an object");
}

}  // namespace flowchart
