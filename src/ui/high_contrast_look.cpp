// Switches the registered colours with the high-contrast setting.
#include "ui/high_contrast_look.h"

#include "ui/high_contrast.h"

namespace game {

// Records each target with its present look and its high-contrast one, then writes one of the two
// whenever the setting is applied. Targets are held weakly, so those already gone are skipped.
void HighContrastLook::AddImage(engine::Image& image, engine::Color high) { images_.push_back({&image, image.color, high}); }

void HighContrastLook::AddText(engine::Text& text, engine::Color high) { texts_.push_back({&text, text.color, high}); }

void HighContrastLook::AddShift(engine::GameObject& object, engine::Vec2 high) {
    // The position is captured here, so a later move of the object is overwritten by the next
    // Apply.
    shifts_.push_back({&object, object.Rect().anchoredPosition, high});
}

void HighContrastLook::Apply(bool highContrast) {
    for (const auto& swatch : images_)
        if (auto* image = swatch.target.Get()) image->color = highContrast ? swatch.high : swatch.normal;
    for (const auto& swatch : texts_)
        if (auto* text = swatch.target.Get()) text->color = highContrast ? swatch.high : swatch.normal;
    for (const auto& shift : shifts_)
        if (auto* object = shift.target.Get()) object->Rect().anchoredPosition = highContrast ? shift.high : shift.normal;
}

void HighContrastLook::OnEnable() {
    changed_ = HighContrast::onChanged.Subscribe([this](bool on) { Apply(on); });
    // Changes made while disabled were not heard, so the stored setting is read again on each
    // enable.
    Apply(HighContrast::IsOn(GetEngine()));
}

void HighContrastLook::Start() { Apply(HighContrast::IsOn(GetEngine())); }

void HighContrastLook::OnDisable() { changed_.Disconnect(); }

}  // namespace game
