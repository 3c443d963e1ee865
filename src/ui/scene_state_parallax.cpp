// The background parallax.
#include "ui/scene_state_parallax.h"

#include <algorithm>
#include <cmath>

#include "core/game_manager.h"
#include "engine/device.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "ui/scene_state_camera.h"

namespace game {

namespace {
// Works in closed form: decay approximates exp(-x), so a long frame still settles instead of
// oscillating. With smoothTime 0.1 and dt 1/60, omega is 20, x is 0.333 and decay is 0.717,
// against 0.7165 for the exact exponential. smoothTime is a divisor and must be above zero.
float DampAxis(float current, float target, float& velocity, float smoothTime, float dt) {
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((target - current > 0) == (output > target)) {
        output = target;
        // output already equals target here, so the velocity becomes 0 either way; the test on dt
        // only avoids dividing zero by zero.
        velocity = dt > 0 ? (output - target) / dt : 0;
    }
    return output;
}
}  // namespace

engine::Vec3 Parallax::SmoothDamp(engine::Vec3 current, engine::Vec3 target, engine::Vec3& v, float smoothTime,
                                  float deltaTime) {
    return {DampAxis(current.x, target.x, v.x, smoothTime, deltaTime),
            DampAxis(current.y, target.y, v.y, smoothTime, deltaTime),
            DampAxis(current.z, target.z, v.z, smoothTime, deltaTime)};
}

// A tilt of (0, -1, 0) turns into (0, -0.707, -0.707); with scale (2, 3) and accelerometer 0.5 the
// factor is 1.5, giving an offset of about (0, -1.06, -1.06).
engine::Vec3 Parallax::OffsetFor(engine::Vec3 a, engine::Vec2 scale, float accelerometer) {
    const float c = std::cos(3.14159265f / 4), s = std::sin(3.14159265f / 4);
    const engine::Vec3 rotated{a.x, a.y * c - a.z * s, a.y * s + a.z * c};
    return rotated * (std::max(scale.x, scale.y) * accelerometer);
}

void Parallax::LoadScales() {
    GameManager* gameManager = GameManager::GameManager_();
    // A background that starts while a fade runs holds still with the others until it arrives.
    if (gameManager && gameManager->ParallaxEnable() && !FadeToViewNew::ParallaxHeld()) {
        parallaxScale = gameManager->ParallexValue();
        accelerometerScale = gameManager->AccelormeterValue();
    } else {
        // Zero scales make OffsetFor return zero, so the next Update puts the background back at
        // startPosition.
        parallaxScale = {0, 0};
        accelerometerScale = 0;
    }
}

void Parallax::Start() {
    LoadScales();
    // Must be read before Update first writes localPosition. Update sets start plus offset afresh,
    // so offsets do not add up from frame to frame.
    startPosition = gameObject().Rect().localPosition;
    if (!backgroundSprite.Get()) {
        for (engine::GameObject* o = &gameObject(); o; o = o->Parent())
            if (auto* sprite = o->GetComponent<engine::SpriteRenderer>()) {
                backgroundSprite = sprite;
                break;
            }
    }
}

void Parallax::OnEnable() {
    parallaxDisable_ = GameManager::onParallaxDisable.Subscribe([this](bool disabled) {
        if (disabled) {
            parallaxScale = {0, 0};
            accelerometerScale = 0;
        } else {
            // LoadScales checks the setting and the fade again, so an event with false during a
            // held fade still leaves the scales at zero.
            LoadScales();
        }
    });
}

void Parallax::Update() {
    if (!backgroundSprite.Get()) return;
    engine::Vec3 offset{};
    if (auto* device = GetEngine().Service<engine::Device>()) {
        const engine::Acceleration now = device->Accelerometer();
        // The smoothing runs with zero scales too, so acceleration already follows the device when
        // the scales come back.
        acceleration = SmoothDamp(acceleration, {now.x, now.y, now.z}, velocity, kSmoothTime,
                                  static_cast<float>(GetEngine().GetTime().deltaTime));
        offset = OffsetFor(acceleration, parallaxScale, accelerometerScale);
    }
    gameObject().Rect().localPosition = startPosition + offset;
}

}  // namespace game
