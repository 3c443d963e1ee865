// Makes room on the stage when three or more characters stand on it at once: each portrait's
// drawn layers shrink and the side ones step outwards, so every face shows beside the others.
// It never moves a portrait itself (the controller's tweens do that), nor touches a stage of two.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class GameObject;
}

namespace game {

class PortraitControllerNewNew;

class StageCrowd final : public engine::Component {
public:
    /// The stage whose characters are watched; the object's own when empty.
    engine::Weak<PortraitControllerNewNew> stage;
    /// From this many characters on, the stage is crowded.
    int crowdedFrom = 3;
    /// The size a crowded portrait is drawn at.
    float crowdedScale = 0.75f;
    /// How far a crowded portrait steps away from the stage's middle, as a share of its distance
    /// from it: a side portrait steps outwards, one in the middle stays, one on its way between
    /// them moves smoothly.
    float spread = 1.0f / 3;
    /// The height (0 feet, 1 top of the portrait) a portrait shrinks towards: near the feet, so a
    /// shrunk figure still stands behind the dialogue box at its smallest, and its face stays clear
    /// of the options above the box.
    float pivotHeight = 0.1f;
    /// Seconds to make room, or to give it back.
    float seconds = 0.4f;

    std::string TypeName() const override { return "StageCrowd"; }

protected:
    /// After the per-frame work of the portraits, before the tweens: eases every portrait on the
    /// stage towards its crowded or its own look.
    void Update() override;

private:
    /// Puts the look of `amount_` on the drawn layers of one portrait object.
    void Crowd(engine::GameObject& portrait) const;

    float amount_ = 0;  // 0: every portrait as built; 1: fully crowded
};

}  // namespace game
