// A hook for content animations: an animation event calls OnAnimationTriggerEvent, which runs the
// callbacks content connected to `action`.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/event.h"

namespace game {

class xAnimationEvents : public engine::Cloneable<xAnimationEvents> {
public:
    engine::Event<> action;  // set in content

    /// Runs `action`; with nothing connected, logs an error naming the object.
    void OnAnimationTriggerEvent();
    std::string TypeName() const override { return "xAnimationEvents"; }
};

}  // namespace game
