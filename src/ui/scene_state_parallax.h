// The background parallax: a background object that moves a little with the device's tilt, as
// strongly as the game's content values say, and stands still while the player's parallax
// setting is off or a fade to a view runs. The camera plays no part in it.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/ui/sprite_renderer.h"

namespace game {

class Parallax final : public engine::Component {
public:
    /// The background; when not set, the sprite renderer of the object or its nearest parent.
    engine::Weak<engine::SpriteRenderer> backgroundSprite;
    engine::Vec2 parallaxScale{0, 0};
    float accelerometerScale = 0;
    engine::Vec3 startPosition{};
    engine::Vec3 acceleration{};  // smoothed device acceleration
    engine::Vec3 velocity{};      // smoothing state

    /// Seconds the smoothed tilt takes to follow the device.
    static constexpr float kSmoothTime = 0.1f;

    /// The offset of a smoothed tilt: rotated 45 degrees about X, times the larger scale
    /// component and the accelerometer scale.
    static engine::Vec3 OffsetFor(engine::Vec3 acceleration, engine::Vec2 parallaxScale, float accelerometerScale);
    /// One critically damped step of `current` towards `target` (velocity carries the state).
    static engine::Vec3 SmoothDamp(engine::Vec3 current, engine::Vec3 target, engine::Vec3& velocity, float smoothTime,
                                   float deltaTime);

    std::string TypeName() const override { return "Parallax"; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override { parallaxDisable_.Disconnect(); }
    void Update() override;

private:
    void LoadScales();
    engine::Connection parallaxDisable_;
};

}  // namespace game
