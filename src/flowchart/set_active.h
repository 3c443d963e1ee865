// The SetActive command: activates or deactivates a scene object.
#pragma once

#include <tuple>

#include "engine/json_record.h"
#include "flowchart/command.h"
#include "flowchart/object_ref.h"

namespace flowchart {

// OnEnter needs the reference to yield an object when it runs, while Validate only checks that one
// was given.
class SetActive : public Command {
public:
    ObjectRef targetGameObject;
    bool activeState = true;

    // These strings name the fields in the record, and Validate reports its error under the same
    // "targetGameObject", so the two have to change together.
    static constexpr auto Fields() {
        return std::tuple{engine::Field("targetGameObject", &SetActive::targetGameObject),
                          engine::Field("activeState", &SetActive::activeState)};
    }

    std::string_view TypeName() const override { return "SetActive"; }
    void OnEnter() override;
    std::string GetSummary() const override;
    engine::Color GetButtonColor() const override { return {0.92f, 0.9f, 0.64f, 1}; }
    void Validate(CommandCheck& check) const override;
};

}  // namespace flowchart
