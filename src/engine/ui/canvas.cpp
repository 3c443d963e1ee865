#include "engine/ui/canvas.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/event_system.h"

namespace engine {

// A scene with a canvas takes taps: the event system exists from the first canvas on.
void Canvas::Awake() { EventSystem::Of(GetEngine()); }

GroupState GroupStateOf(const GameObject& object) {
    GroupState state;
    for (const GameObject* o = &object; o; o = o->Parent()) {
        bool stop = false;
        // Asked for every selectable every frame: no list is built.
        o->ForEachComponent<CanvasGroup>([&](const CanvasGroup& group) {
            if (!group.Enabled()) return;
            state.alpha *= group.alpha;
            state.interactable = state.interactable && group.interactable;
            state.blocksRaycasts = state.blocksRaycasts && group.blocksRaycasts;
            stop = stop || group.ignoreParentGroups;
        });
        if (stop) break;
    }
    return state;
}

}  // namespace engine
