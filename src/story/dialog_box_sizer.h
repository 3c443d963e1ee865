// Gives the dialogue box's frame the height of the size its animator chose, moving there over the
// animation's time: the skeleton stand-in draws nothing, so this is what the player sees grow and
// shrink. It reads the animator's state and never changes it.
#pragma once

#include <array>
#include <string>

#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class GameObject;
}

namespace game {

class WriterAnimatorPlayer;

class DialogBoxSizer : public engine::Cloneable<DialogBoxSizer> {
public:
    engine::Weak<WriterAnimatorPlayer> animator;
    engine::Weak<engine::GameObject> frame;             // the rect that grows; none: this object
    std::array<float, 4> heights{0, 260, 360, 480};      // per size, closed to large
    float secondsPerChange = 0.25f;                      // time to go from one size to the next

    void OnCloned(const engine::CloneMap& map) override;
    std::string TypeName() const override { return "DialogBoxSizer"; }

protected:
    void OnEnable() override;
    void Update() override;
};

}  // namespace game
