// The character builder's face lists, option clamping and assembly.
#include "customization/character_builder.h"

#include <algorithm>
#include <cstddef>

#include "engine/engine.h"

namespace game {
namespace {

// Dresses five sprite slots from lists of sprite names, by stored option numbers or by random
// draws. Enabling rebuilds the combined face lists and clamps the options, so it has to happen
// before either way of assembling. Both ways settle on positions first and write through Put,
// which ignores a position outside its list. The body position also picks the face list, and one
// hair position serves back and front, which keeps those pairs matched.
int Clamp(int option, std::size_t count) {
    if (count == 0) return 0;
    return std::clamp(option, 0, static_cast<int>(count) - 1);
}

// A uniform position of a list of `count` entries; -1 for an empty list.
int Draw(std::mt19937& random, std::size_t count) {
    // An empty list would ask the distribution for the range 0 to -1, which is undefined. Put
    // ignores the -1 returned instead.
    if (count == 0) return -1;
    return std::uniform_int_distribution<int>(0, static_cast<int>(count) - 1)(random);
}

// Content may leave a list short: a missing entry leaves the slot as it is.
void Put(const engine::Weak<engine::SpriteRenderer>& slot, const std::vector<std::string>& list, int index) {
    engine::SpriteRenderer* renderer = slot.Get();
    if (!renderer || index < 0 || static_cast<std::size_t>(index) >= list.size()) return;
    renderer->sprite = list[static_cast<std::size_t>(index)];
}

}  // namespace

void CharacterBuilder::OnCloned(const engine::CloneMap& map) {
    for (auto* slot : {&hairBackSlot, &bodySlot, &clothSlot, &faceSlot, &hairFrontSlot}) map.Remap(*slot);
}

void CharacterBuilder::OnEnable() {
    // These are copies, so a later change to facesBody0 to facesBody3 shows only after the next
    // enable.
    faces = {facesBody0, facesBody1, facesBody2, facesBody3};
    hairOption = Clamp(hairOption, hairbacks.size());
    clothesOption = Clamp(clothesOption, clothes.size());
    bodyOption = Clamp(bodyOption, bodies.size());
    // Body 0's list sets the bound whichever body is selected: with 3 entries there, an option of
    // 5 becomes 2.
    faceOption = Clamp(faceOption, facesBody0.size());
}

void CharacterBuilder::RandomSwap() {
    // A seeded sequence depends on the order of the draws: hair, body, face, then clothes.
    // Reordering them changes the look a given seed produces.
    const int h = Draw(random_, hairbacks.size());
    // The position must fit both lists, since it also indexes faces: six bodies with four face
    // lists draw from 0 to 3. Before the first enable faces is empty, so b is -1 and body and face
    // stay as they are.
    const int b = Draw(random_, std::min<std::size_t>(bodies.size(), faces.size()));
    const int f = Draw(random_, facesBody0.size());
    Put(hairBackSlot, hairbacks, h);
    Put(bodySlot, bodies, b);
    Put(clothSlot, clothes, Draw(random_, clothes.size()));
    if (b >= 0) Put(faceSlot, faces[static_cast<std::size_t>(b)], f);
    Put(hairFrontSlot, hairFronts, h);
}

void CharacterBuilder::Update() {
    if (GetEngine().GetInput().GetKeyDown(engine::Key::X)) RandomSwap();
}

void CharacterBuilder::SetSwap() {
    Put(hairBackSlot, hairbacks, hairOption);
    Put(bodySlot, bodies, bodyOption);
    Put(clothSlot, clothes, clothesOption);
    if (bodyOption >= 0 && static_cast<std::size_t>(bodyOption) < faces.size())
        Put(faceSlot, faces[static_cast<std::size_t>(bodyOption)], faceOption);
    Put(hairFrontSlot, hairFronts, hairOption);
}

}  // namespace game
