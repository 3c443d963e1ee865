// A slider: a value between a minimum and a maximum, shown by the fill amount of an image
// (countdowns of timed choices, volume bars); dragging along it sets the value when interactable.
#pragma once

#include <string>

#include "engine/ui/image.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Slider : public Cloneable<Slider, Selectable>, public DragHandler {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    /// Set through SetValue to raise onValueChanged; a value set directly is shown, unclamped
    /// until the next SetValue.
    float value = 0;
    /// Its fillAmount follows the value (0 at minValue, 1 at maxValue).
    Weak<Image> fillImage;
    UIEvent<float> onValueChanged;

    /// Clamps (and rounds, for whole numbers), then raises onValueChanged if the value changed.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float NormalizedValue() const;
    void SetNormalizedValue(float t);

    // A tap on a slider changes nothing: only drags move it.
    void OnPointerClick() override {}
    bool AcceptsDrag() const override { return IsInteractable(); }
    void OnBeginDrag(Vec2 position) override { OnDrag(position); }
    void OnDrag(Vec2 position) override;
    void OnEndDrag(Vec2 position) override { OnDrag(position); }

    void OnEnable() override;
    void Update() override;
    void OnCloned(const CloneMap& map) override;
    std::string TypeName() const override { return "Slider"; }

private:
    float Clamped(float v) const;
    void ShowFill();
};

}  // namespace engine
