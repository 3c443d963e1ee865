/*
 * Keeps a number within two bounds and mirrors it as the fill of an image. A drag becomes a
 * fraction of the control's width, then a value, and passes through SetValue, which clamps,
 * stores, shows and announces it. Update refreshes the fill as well, so fields written directly
 * still show.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/ui/rect_layout.h"

namespace engine {

float Slider::Clamped(float v) const {
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    v = Clamped(v);
    // Compared after clamping, so pushing past a bound already reached raises no event.
    if (v == value) return;
    value = v;
    ShowFill();
    onValueChanged.Raise(value);
}

void Slider::SetValueWithoutNotify(float v) {
    value = Clamped(v);
    ShowFill();
}

float Slider::NormalizedValue() const {
    if (maxValue == minValue) return 0;
    // Reversed bounds work too: from 10 down to 0, a value of 4 gives -6 / -10 = 0.6.
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * t); }

void Slider::OnDrag(Vec2 position) {
    if (!IsInteractable()) return;
    const Rect r = ScreenRect(gameObject());
    if (r.width <= 0) return;
    SetNormalizedValue(std::clamp((position.x - r.x) / r.width, 0.0f, 1.0f));
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    ShowFill();
}

void Slider::Update() {
    Selectable::Update();
    ShowFill();
}

void Slider::OnCloned(const CloneMap& map) {
    Selectable::OnCloned(map);
    map.Remap(fillImage);
}

void Slider::ShowFill() {
    if (Image* fill = fillImage.Get()) fill->fillAmount = NormalizedValue();
}

}  // namespace engine
