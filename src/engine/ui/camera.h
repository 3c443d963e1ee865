// World space: where objects outside canvases stand (by localPosition and localScale, summed up
// their parents), and the orthographic camera that maps the world onto the 1080x1920 canvas.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class Engine;
class GameObject;

/// World position of an object: its localPosition, scaled by its parents' scales, plus theirs.
Vec3 WorldPosition(const GameObject& object);
/// Product of the localScale of the object and of all its parents.
Vec3 WorldScale(const GameObject& object);
/// Sum of the localRotation (degrees) of the object and of all its parents.
float WorldRotation(const GameObject& object);

/// Looks at the world from its object's world position, straight down the z axis.
class Camera : public Cloneable<Camera> {
public:
    /// Half the height of the view, in world units.
    float orthographicSize = 5;
    Color backgroundColor = Color::Black();

    /// Canvas point of a world point (the camera's position lands on the canvas centre; a
    /// rotated camera turns the world the other way about it).
    Vec2 WorldToCanvas(Vec3 world) const;
    /// The camera's world rotation in degrees: what it shows turns by minus this.
    float Rotation() const;
    /// Canvas units per world unit.
    float CanvasUnitsPerWorldUnit() const;
    Vec3 Position() const;

    /// The main camera: the first active, enabled camera in creation order; nullptr if none.
    static Camera* Main(Engine& engine);

    std::string TypeName() const override { return "Camera"; }
};

}  // namespace engine
