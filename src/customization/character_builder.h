// Owns a simple character assembler: five scene sprites (back hair, body, outfit, face, front
// hair) dressed from sprite lists, either from set option numbers or at random. It is not a stage
// portrait; the CustomPotrait command places and assembles it.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/sprite_renderer.h"

namespace game {

class CharacterBuilder : public engine::Cloneable<CharacterBuilder> {
public:
    std::vector<std::string> hairbacks;   // entry i pairs with hairFronts[i]
    std::vector<std::string> hairFronts;
    std::vector<std::string> clothes;
    std::vector<std::string> bodies;      // at most four, one per face list
    // Face sprites for body 0 to 3; every list has at least as many entries as facesBody0.
    std::vector<std::string> facesBody0;
    std::vector<std::string> facesBody1;
    std::vector<std::string> facesBody2;
    std::vector<std::string> facesBody3;
    /// The four face lists, rebuilt when the builder is enabled; faces[b] belongs to bodies[b].
    std::vector<std::vector<std::string>> faces;
    engine::Weak<engine::SpriteRenderer> hairBackSlot;
    engine::Weak<engine::SpriteRenderer> bodySlot;
    engine::Weak<engine::SpriteRenderer> clothSlot;
    engine::Weak<engine::SpriteRenderer> faceSlot;
    engine::Weak<engine::SpriteRenderer> hairFrontSlot;
    bool randomize = true;  // the placing command assembles at random when set
    int hairOption = 0;
    int clothesOption = 0;
    int bodyOption = 0;
    int faceOption = 0;

    /// Assembles from random positions of every list. Lists that are empty leave their slot.
    void RandomSwap();
    /// Assembles from the option numbers (clamped into the lists when the builder was enabled).
    void SetSwap();
    /// Fixes the random sequence (tests, replays).
    void Seed(std::uint32_t seed) { random_.seed(seed); }

    void OnCloned(const engine::CloneMap& map) override;
    std::string TypeName() const override { return "CharacterBuilder"; }

protected:
    void OnEnable() override;
    /// A development aid: the X key assembles a new random look each time it goes down.
    void Update() override;

private:
    std::mt19937 random_{std::random_device{}()};
};

}  // namespace game
