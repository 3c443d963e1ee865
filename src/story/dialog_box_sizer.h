// Gives the dialogue box's frame the height of the size its animator chose, moving there over the
// animation's time: the skeleton stand-in draws nothing, so this is what the player sees grow and
// shrink. A line whose drawn lines need more than that size's height (large text) gets the height
// they need, up to maxHeight. It reads the animator's state and never changes it.
#pragma once

#include <array>
#include <string>

#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class GameObject;
class Text;
}

namespace game {

class WriterAnimatorPlayer;

class DialogBoxSizer : public engine::Cloneable<DialogBoxSizer> {
public:
    engine::Weak<WriterAnimatorPlayer> animator;
    engine::Weak<engine::GameObject> frame;             // the rect that grows; none: this object
    std::array<float, 4> heights{0, 260, 360, 480};      // per size, closed to large
    /// The text the line is measured in (the animator's hidden twin of the story text) and the
    /// frame's height around it: an open box is never lower than its lines plus textPadding.
    engine::Weak<engine::Text> measured;
    float textPadding = 0;
    float maxHeight = 1000;                              // the tallest an open box grows
    float secondsPerChange = 0.25f;                      // time to go from one size to the next

    /// The height the frame moves to now: the size's, or what the measured lines need.
    float WantedHeight() const;

    void OnCloned(const engine::CloneMap& map) override;
    std::string TypeName() const override { return "DialogBoxSizer"; }

protected:
    void OnEnable() override;
    void Update() override;
};

}  // namespace game
