/*
 * Turns an object's place in its parent chain into world position, scale and rotation, and maps
 * world points onto the canvas using the camera's own such values.
 */
#include "engine/ui/camera.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/rect_layout.h"

namespace engine {

Vec3 WorldPosition(const GameObject& object) {
    Vec3 position = object.Rect().localPosition;
    for (const GameObject* p = object.Parent(); p; p = p->Parent()) {
        const Vec3 s = p->Rect().localScale;
        // The parent's scale applies before its offset; its rotation does not enter. Local x 2
        // under a parent at 10 with scale 3 gives 2 * 3 + 10 = 16.
        position = Vec3{position.x * s.x, position.y * s.y, position.z * s.z} + p->Rect().localPosition;
    }
    return position;
}

Vec3 WorldScale(const GameObject& object) {
    Vec3 scale{1, 1, 1};
    for (const GameObject* o = &object; o; o = o->Parent()) {
        const Vec3 s = o->Rect().localScale;
        scale = {scale.x * s.x, scale.y * s.y, scale.z * s.z};
    }
    return scale;
}

float WorldRotation(const GameObject& object) {
    float degrees = 0;
    for (const GameObject* o = &object; o; o = o->Parent()) degrees += o->Rect().localRotation;
    return degrees;
}

Vec3 Camera::Position() const { return WorldPosition(gameObject()); }

float Camera::Rotation() const { return WorldRotation(gameObject()); }

float Camera::CanvasUnitsPerWorldUnit() const {
    // The default size 5 gives 960 / 5 = 192. A size of zero or less gives 0, and WorldToCanvas
    // then puts points on the canvas centre.
    return orthographicSize > 0 ? (kCanvasHeight / 2) / orthographicSize : 0;
}

Vec2 Camera::WorldToCanvas(Vec3 world) const {
    const Vec3 eye = Position();
    const float k = CanvasUnitsPerWorldUnit();
    const Vec2 centre{kCanvasWidth / 2, kCanvasHeight / 2};
    return RotatedAbout({centre.x + (world.x - eye.x) * k, centre.y + (world.y - eye.y) * k}, centre, -Rotation());
}

Camera* Camera::Main(Engine& engine) {
    for (Camera* c : engine.FindObjectsOfType<Camera>())
        if (c->IsActiveAndEnabled()) return c;
    return nullptr;
}

}  // namespace engine
