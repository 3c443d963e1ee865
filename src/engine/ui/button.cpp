/*
 * Raises onClick while the button is interactable; Press goes through EventSystem::Click, so
 * selection and tap bookkeeping happen too.
 */
#include "engine/ui/button.h"

#include "engine/engine.h"
#include "engine/ui/event_system.h"

namespace engine {

void Button::OnPointerClick() {
    if (IsInteractable()) onClick.Raise();
}

bool Button::Press() {
    if (!IsInteractable()) return false;
    EventSystem::Of(GetEngine()).Click(*this, gameObject());
    return true;
}

}  // namespace engine
