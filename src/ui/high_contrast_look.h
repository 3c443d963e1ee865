// Recolours a set of images and texts while high contrast is on, and gives them back the colours
// they were built with when it goes off. Which objects, and in which colours, the builder decides.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

class HighContrastLook final : public engine::Component {
public:
    /// Tints `image` with `high` while high contrast is on; off, it has the colour it has now.
    /// Call while the setting is off (when building), so the colour kept is the normal one.
    void AddImage(engine::Image& image, engine::Color high);
    /// The same for a text's colour.
    void AddText(engine::Text& text, engine::Color high);
    /// Moves `object` to `high` (its anchored position) while high contrast is on: room for a
    /// text that says in words what a picture beside it said.
    void AddShift(engine::GameObject& object, engine::Vec2 high);
    /// Puts the high (true) or the normal colours on.
    void Apply(bool highContrast);

    std::string TypeName() const override { return "HighContrastLook"; }

protected:
    /// Follows the setting as it stands and as it changes, while enabled.
    void OnEnable() override;
    void OnDisable() override;
    /// Catches up with colours registered after the object was enabled.
    void Start() override;

private:
    template <class T>
    struct Swatch {
        engine::Weak<T> target;
        engine::Color normal, high;
    };
    std::vector<Swatch<engine::Image>> images_;
    std::vector<Swatch<engine::Text>> texts_;
    struct Shift {
        engine::Weak<engine::GameObject> target;
        engine::Vec2 normal, high;
    };
    std::vector<Shift> shifts_;
    engine::Connection changed_;
};

}  // namespace game
