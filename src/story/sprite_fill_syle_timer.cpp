// The countdown picture of a timed menu, copying the slider's value into an image's fill.
#include "story/sprite_fill_syle_timer.h"

#include "engine/ui/image.h"
#include "engine/ui/slider.h"

namespace game {

void SpriteFillSyleTimer::OnCloned(const engine::CloneMap& map) {
    map.Remap(sliderToCopy);
    map.Remap(sprite);
    map.Remap(timerGameObject);
}

void SpriteFillSyleTimer::OnEnable() {
    if (auto* timer = timerGameObject.Get()) timer->SetActive(true);
}

void SpriteFillSyleTimer::OnDisable() {
    if (auto* timer = timerGameObject.Get()) timer->SetActive(false);
}

void SpriteFillSyleTimer::Update() {
    const engine::Slider* slider = sliderToCopy.Get();
    engine::Image* image = sprite.Get();
    if (slider && image) image->fillAmount = slider->value;
}

}  // namespace game
