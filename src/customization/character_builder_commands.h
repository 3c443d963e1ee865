// Owns the two flowchart commands around player figures outside the stage's portrait list:
// CustomPotrait places and assembles a character builder, DestroyPlayer removes the first
// layered portrait object of the scene.
#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "engine/json_record.h"
#include "engine/object.h"
#include "flowchart/command.h"
#include "flowchart/object_ref.h"

namespace game {

class CharacterPortraitPrefabController;

class CustomPotrait : public flowchart::Command {
public:
    flowchart::ObjectRef characterBuilder;
    std::vector<float> position{0, 0, 0};  // world position [x, y, z]
    flowchart::ObjectRef stage;            // kept for content; not read

    static constexpr auto Fields() {
        return std::tuple{engine::Field("characterBuilder", &CustomPotrait::characterBuilder),
                          engine::Field("position", &CustomPotrait::position),
                          engine::Field("stage", &CustomPotrait::stage)};
    }
    std::string_view TypeName() const override { return "CustomPotrait"; }
    /// Moves the builder to `position`, activates it and assembles it; always continues.
    void OnEnter() override;
    std::string GetSummary() const override;
};

class DestroyPlayer : public flowchart::Command {
public:
    /// Filled when the command runs: the portrait object it found.
    engine::Weak<CharacterPortraitPrefabController> playerObject;

    std::string_view TypeName() const override { return "DestroyPlayer"; }
    /// Destroys the first layered portrait object of the scene ("Player is missing" without one).
    void OnEnter() override;
    std::string GetSummary() const override;
    engine::Color GetButtonColor() const override {
        return {212.0f / 255.0f, 225.0f / 255.0f, 211.0f / 255.0f, 205.0f / 255.0f};
    }

private:
    std::string foundName_;
};

}  // namespace game
