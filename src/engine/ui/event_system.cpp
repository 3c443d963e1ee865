/*
 * Turns pointer input into clicks, drags, selection and keyboard focus for UI objects. Step runs
 * in the input phase: PointerDown remembers the click and drag targets, PointerHeld starts and
 * feeds a drag once the pointer has moved far enough, and PointerUp ends the drag or delivers the
 * click. Raycast finds the top object at a point, and handlers are then looked up from it towards
 * the root. Step clears the per-frame flags before it handles input.
 */
#include "engine/ui/event_system.h"

#include <cmath>
#include <exception>
#include <memory>

#include <fmt/format.h>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui/canvas_walk.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/selectable.h"

namespace engine {
namespace {

// The first active, enabled component of type H on `object`.
template <class H>
H* FirstOn(const GameObject& object) {
    // H may be a plain handler interface, so components are fetched by their base type and cast
    // one by one.
    for (Component* c : object.GetComponents<Component>())
        if (c->IsActiveAndEnabled())
            if (auto* h = dynamic_cast<H*>(c)) return h;
    return nullptr;
}

// The nearest H on `hit` or above it; `where` receives its object.
template <class H>
H* Nearest(GameObject* hit, GameObject*& where) {
    for (GameObject* o = hit; o; o = o->Parent()) {
        if (H* h = FirstOn<H>(*o)) {
            where = o;
            return h;
        }
    }
    where = nullptr;
    return nullptr;
}

bool TakesRaycasts(const GameObject& object) {
    for (Graphic* g : object.GetComponents<Graphic>())
        if (g->raycastTarget && g->IsActiveAndEnabled()) return true;
    return false;
}

// A handler's failure is logged and the frame goes on, as for any other hook.
template <class F>
void Guarded(const GameObject& object, const char* what, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        log::Error(fmt::format("{} on {} failed: {}", what, object.Path(), e.what()));
    } catch (...) {
        log::Error(fmt::format("{} on {} failed", what, object.Path()));
    }
}

float Distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

EventSystem::EventSystem(Engine& engine) : engine_(engine) {
    // The hook captures this, so the system has to stay alive as long as the hook can run.
    engine_.AddPhaseHook(FramePhase::Input, [this](double) { Step(); });
}

EventSystem& EventSystem::Of(Engine& engine) {
    if (auto* existing = engine.Service<EventSystem>()) return *existing;
    auto made = std::make_shared<EventSystem>(engine);
    engine.SetService(made);
    return *made;
}

EventSystem* EventSystem::Current() {
    Engine* engine = Engine::Current();
    return engine ? engine->Service<EventSystem>() : nullptr;
}

GameObject* EventSystem::Raycast(Vec2 point) const {
    const auto layers = WalkCanvases(engine_);
    // Layers and nodes are in drawing order, so walking both backwards meets the topmost object
    // first.
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
        for (auto node = layer->nodes.rbegin(); node != layer->nodes.rend(); ++node) {
            if (!node->group.blocksRaycasts) continue;
            if (node->clipped && (node->clip.width <= 0 || node->clip.height <= 0 || !node->clip.Contains(point)))
                continue;
            // An object without an enabled raycast graphic does not block: the search goes on to
            // what lies behind.
            if (!node->placement.rect.Contains(point) || !TakesRaycasts(*node->object)) continue;
            return node->object;
        }
    }
    return nullptr;
}

GameObject* EventSystem::ClickTargetAt(Vec2 point) const {
    GameObject* where = nullptr;
    Nearest<PointerClickHandler>(Raycast(point), where);
    return where;
}

void EventSystem::SetSelected(GameObject* object) {
    GameObject* old = selected_.Get();
    if (old == object) return;
    // Stored before the hooks run, so a hook that selects the same object again returns at once
    // instead of looping.
    selected_ = object;
    if (old)
        for (Selectable* s : old->GetComponents<Selectable>()) Guarded(*old, "OnDeselect", [s] { s->OnDeselect(); });
    if (object)
        for (Selectable* s : object->GetComponents<Selectable>())
            Guarded(*object, "OnSelect", [s] { s->OnSelect(); });
}

void EventSystem::Click(PointerClickHandler& handler, GameObject& object) {
    GameObject* selectableObject = nullptr;
    Selectable* selectable = Nearest<Selectable>(&object, selectableObject);
    // Only a Selectable on the clicked object itself is selected here; PointerDown also accepts
    // one on a parent.
    if (selectable && selectableObject == &object && selectable->IsInteractable()) SetSelected(&object);
    lastPressed_ = &object;
    tapConsumed_ = true;
    Guarded(object, "a click", [&handler] { handler.OnPointerClick(); });
}

// Passing the open keyboard from one field to another changes the owner without raising
// keyboardChanged.
void EventSystem::OpenKeyboard(InputField& field) {
    keyboardOwner_ = &field;
    if (!keyboardOpen_) {
        keyboardOpen_ = true;
        keyboardChanged.Raise(true);
    }
}

void EventSystem::CloseKeyboard(InputField& field) {
    // A field that has lost the keyboard to another must not close it: after A opens and then B, a
    // close from A does nothing.
    if (keyboardOwner_.Get() != &field) return;
    keyboardOwner_.Reset();
    if (keyboardOpen_) {
        keyboardOpen_ = false;
        keyboardChanged.Raise(false);
    }
}

void EventSystem::Step() {
    const Input& input = engine_.GetInput();
    pointerOverUI_ = tapConsumed_ = screenTapped_ = false;
    const Vec2 position = input.PointerPosition();
    // Down comes before up, so a tap that starts and ends within one frame has its press recorded
    // when PointerUp runs.
    if (input.PointerDown()) PointerDown(position);
    if (input.PointerUp()) {
        PointerUp(position);
    } else if (input.PointerHeld() && pressActive_ && !input.PointerDown()) {
        PointerHeld(position);
    }

    // The field that holds the keyboard takes this frame's typing; a field that went away
    // (destroyed, hidden) closes the keyboard.
    InputField* field = keyboardOwner_.Get();
    if (field && field->IsFocused() && field->IsActiveAndEnabled()) {
        Guarded(field->gameObject(), "typing", [field, &input] { field->ProcessKeyboard(input); });
    } else if (keyboardOpen_) {
        // State is cleared before the event, so a listener that opens the keyboard again is not
        // overwritten.
        keyboardOwner_.Reset();
        keyboardOpen_ = false;
        keyboardChanged.Raise(false);
    }
}

void EventSystem::PointerDown(Vec2 position) {
    pressActive_ = true;
    dragging_ = false;
    pressPosition_ = position;
    GameObject* hit = Raycast(position);
    pointerOverUI_ = hit != nullptr;

    GameObject* handlerObject = nullptr;
    PointerClickHandler* handler = Nearest<PointerClickHandler>(hit, handlerObject);
    // Keeps the handler's object, not the hit one, so press and release may land on different
    // children of one button.
    pressed_ = handlerObject;
    GameObject* dragObject = nullptr;
    DragHandler* drag = Nearest<DragHandler>(hit, dragObject);
    dragTarget_ = drag && drag->AcceptsDrag() ? dragObject : nullptr;
    // A press on a graphic with no click handler on or above it still counts as a screen tap.
    if (handler)
        tapConsumed_ = true;
    else
        screenTapped_ = true;

    GameObject* selectableObject = nullptr;
    Selectable* selectable = Nearest<Selectable>(hit, selectableObject);
    // Pressing where nothing is selectable, or on a control that is not interactable, clears the
    // selection.
    SetSelected(selectable && selectable->IsInteractable() ? selectableObject : nullptr);
}

void EventSystem::PointerHeld(Vec2 position) {
    pointerOverUI_ = Raycast(position) != nullptr;
    GameObject* dragObject = dragTarget_.Get();
    // Looked up again on each call, as the component may have been disabled or removed since the
    // press.
    DragHandler* drag = dragObject ? FirstOn<DragHandler>(*dragObject) : nullptr;
    if (!drag) return;
    if (!dragging_) {
        if (Distance(position, pressPosition_) <= kDragThreshold) return;
        dragging_ = true;
        pressed_.Reset();  // a drag is not a click
        Guarded(*dragObject, "OnBeginDrag", [drag, this] { drag->OnBeginDrag(pressPosition_); });
    }
    Guarded(*dragObject, "OnDrag", [drag, position] { drag->OnDrag(position); });
}

void EventSystem::PointerUp(Vec2 position) {
    if (!pressActive_) return;  // the press began before this system existed
    pressActive_ = false;
    GameObject* hit = Raycast(position);
    // The earlier value matters when down and up share a frame: PointerDown may have set it
    // already.
    pointerOverUI_ = pointerOverUI_ || hit != nullptr;

    GameObject* pressedObject = pressed_.Get();
    pressed_.Reset();
    GameObject* dragObject = dragTarget_.Get();
    dragTarget_.Reset();
    DragHandler* drag = dragObject ? FirstOn<DragHandler>(*dragObject) : nullptr;
    // A press that went down and up in one frame far apart is a drag too.
    if (!dragging_ && drag && Distance(position, pressPosition_) > kDragThreshold) {
        dragging_ = true;
        Guarded(*dragObject, "OnBeginDrag", [drag, this] { drag->OnBeginDrag(pressPosition_); });
    }
    // The drag state ends here even if its handler is gone, and a drag does not also click.
    if (dragging_) {
        dragging_ = false;
        if (drag) Guarded(*dragObject, "OnEndDrag", [drag, position] { drag->OnEndDrag(position); });
        return;
    }

    if (!pressedObject) return;
    GameObject* upObject = nullptr;
    PointerClickHandler* handler = Nearest<PointerClickHandler>(hit, upObject);
    if (!handler || upObject != pressedObject) return;  // released elsewhere
    tapConsumed_ = true;
    // The tap counts as consumed even when the handler declines it, but lastPressed_ keeps its old
    // value.
    if (!handler->AcceptsClick()) return;
    lastPressed_ = upObject;
    Guarded(*upObject, "a click", [handler] { handler->OnPointerClick(); });
}

}  // namespace engine
