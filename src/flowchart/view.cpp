// Owns reading a view's framing from its object.
#include "flowchart/view.h"

#include "engine/game_object.h"

namespace flowchart {

engine::Vec3 View::Position() const {
    // Views may be grouped under other objects; their positions add up as world objects' do.
    engine::Vec3 position{};
    for (const engine::GameObject* o = &gameObject(); o; o = o->Parent()) position = position + o->Rect().localPosition;
    return position;
}

float View::Rotation() const { return gameObject().Rect().localRotation; }

}  // namespace flowchart
