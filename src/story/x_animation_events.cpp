// Content animation callbacks.
#include "story/x_animation_events.h"

#include "engine/game_object.h"
#include "engine/log.h"

namespace game {

void xAnimationEvents::OnAnimationTriggerEvent() {
    // The check comes before raising so that a callback forgotten in content shows up in the log.
    if (!action.HasSubscribers()) {
        engine::log::Error("Missing callback in xAnimationEvents Componenet on GO " + gameObject().name());
        return;
    }
    action.Raise();
}

}  // namespace game
