// The base of controls a player taps (buttons, toggles, input fields, sliders): whether it can
// be used, and how its target image looks while normal, selected, pressed or disabled.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_handlers.h"

namespace engine {

enum class Transition { None, ColorTint, SpriteSwap };

/// Tints laid over the target image per state (multiplied into its colour when drawn).
struct ColorBlock {
    Color normal{1, 1, 1, 1};
    Color highlighted{0.96f, 0.96f, 0.96f, 1};
    Color pressed{0.78f, 0.78f, 0.78f, 1};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

/// Sprites shown on the target image per state; an empty entry shows the image's own sprite.
struct SpriteState {
    std::string normal;
    std::string highlighted;
    std::string pressed;
    std::string disabled;
};

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

class Selectable : public Component, public PointerClickHandler {
public:
    bool interactable = true;
    /// The image the transition changes; when empty at creation, the Image on the same object.
    Weak<Image> targetGraphic;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    SpriteState spriteState;

    /// Interactable flag, active and enabled, and no canvas group above forbids it.
    bool IsInteractable() const;
    bool AcceptsClick() const override { return IsInteractable(); }
    /// Disabled, pressed (held down under the pointer), highlighted (selected) or normal.
    SelectionState CurrentState() const;

    /// Called by the event system when the selection moves to or away from this control.
    virtual void OnSelect() {}
    virtual void OnDeselect() {}

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnCloned(const CloneMap& map) override;

protected:
    /// Puts the look of the current state on the target image.
    void ApplyTransition();
    void ClearTransition();
};

}  // namespace engine
