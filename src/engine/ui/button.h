// A button: raises onClick when tapped (down and up on it) while interactable.
#pragma once

#include <string>

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Button : public Cloneable<Button, Selectable> {
public:
    /// Handlers run in the order they were added.
    UIEvent<> onClick;

    void OnPointerClick() override;
    /// Clicks the button as a tap on it would: selects it and raises onClick. Returns false (and
    /// does nothing) when it is not interactable.
    bool Press();

    std::string TypeName() const override { return "Button"; }
};

}  // namespace engine
