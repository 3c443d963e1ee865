// The countdown picture of a timed menu: an image whose fill follows the menu's countdown slider,
// and an object (the timer's frame) shown only while the display is enabled. It never changes
// the slider or the menu.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"

namespace engine {
class Image;
class Slider;
}  // namespace engine

namespace game {

class SpriteFillSyleTimer final : public engine::Cloneable<SpriteFillSyleTimer> {
public:
    engine::Weak<engine::Slider> sliderToCopy;            // the menu's countdown; none: the fill stays
    engine::Weak<engine::Image> sprite;                   // the image whose fill amount follows it
    engine::Weak<engine::GameObject> timerGameObject;     // shown while enabled, hidden while disabled

    void OnCloned(const engine::CloneMap& map) override;
    std::string TypeName() const override { return "SpriteFillSyleTimer"; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};

}  // namespace game
