// Owns a camera view of the story: where a camera stands and how much it shows, for the camera
// commands to pan or fade to. It moves nothing itself.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/math.h"

namespace flowchart {

class View : public engine::Cloneable<View> {
public:
    /// Half the height the view shows, in world units (a camera's orthographic size).
    float viewSize = 0.5f;
    /// The aspect ratios the view is framed for, width by height (for authoring tools).
    engine::Vec2 primaryAspectRatio{4, 3};
    engine::Vec2 secondaryAspectRatio{2, 1};

    /// Where a camera showing this view stands: the view object's position.
    engine::Vec3 Position() const;
    /// Degrees about the axis out of the screen.
    float Rotation() const;

    std::string TypeName() const override { return "View"; }
};

}  // namespace flowchart
