#include "engine/ui/selectable.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && GroupStateOf(gameObject()).interactable;
}

SelectionState Selectable::CurrentState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    auto* events = GetEngine().Service<EventSystem>();
    if (events && events->PressedObject() == &gameObject()) return SelectionState::Pressed;
    if (events && events->CurrentSelected() == &gameObject()) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = gameObject().GetComponent<Image>();
    EventSystem::Of(GetEngine());
}

// Switched on by a frame's end-of-frame routines (a menu opened by a block started at the frame's
// end), the control is not drawn before the next frame's Update puts its state's look on: asking
// for the state now would be for nothing, and a skip through a chapter closes most menus first.
void Selectable::OnEnable() {
    if (!GetEngine().InEndOfFrameRoutines()) ApplyTransition();
}
void Selectable::Update() { ApplyTransition(); }
void Selectable::OnDisable() { ClearTransition(); }

void Selectable::OnCloned(const CloneMap& map) { map.Remap(targetGraphic); }

void Selectable::ApplyTransition() {
    Image* image = targetGraphic.Get();
    if (!image) return;
    const SelectionState state = CurrentState();
    switch (transition) {
        case Transition::None: break;
        case Transition::ColorTint:
            image->tint = state == SelectionState::Disabled      ? colors.disabled
                          : state == SelectionState::Pressed     ? colors.pressed
                          : state == SelectionState::Highlighted ? colors.highlighted
                                                                 : colors.normal;
            break;
        case Transition::SpriteSwap:
            image->overrideSprite = state == SelectionState::Disabled      ? spriteState.disabled
                                    : state == SelectionState::Pressed     ? spriteState.pressed
                                    : state == SelectionState::Highlighted ? spriteState.highlighted
                                                                           : spriteState.normal;
            break;
    }
}

void Selectable::ClearTransition() {
    Image* image = targetGraphic.Get();
    if (!image) return;
    if (transition == Transition::ColorTint) image->tint = Color::White();
    if (transition == Transition::SpriteSwap) image->overrideSprite.clear();
}

}  // namespace engine
