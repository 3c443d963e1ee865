// Owns tweens: values of objects (position, scale, size, rotation, opacity) or plain numbers moved
// over time with an ease curve, and delayed calls, all stepped once per frame in the Late phase.
// A tween never keeps its target alive: when the target object is destroyed the tween dies silently.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/alpha_target.h"
#include "engine/ease.h"
#include "engine/math.h"
#include "engine/object.h"

namespace engine {

class Component;
class Engine;
class GameObject;

namespace detail {
struct TweenData;
}

/// A handle to a running tween. It does not own the tween: once the tween has completed or was
/// killed, every setting is ignored and IsActive() is false. Settings take effect from the next step,
/// so they are meant to be chained right after the tween was made:
/// `MoveAnchored(panel, {0, 0}, 0.3).SetDelay(0.1).OnComplete([&] { ... });`
class Tween {
public:
    Tween() = default;
    explicit Tween(std::weak_ptr<detail::TweenData> data) : data_(std::move(data)) {}

    /// Seconds to wait before the tween starts; its start values are taken when the wait ends.
    Tween& SetDelay(double seconds);
    Tween& SetEase(Ease ease);
    /// Called once, after the end value was set (also by Kill(true)); not called when killed
    /// otherwise or when the target was destroyed.
    Tween& OnComplete(std::function<void()> fn);
    /// Called after every step that changed the value.
    Tween& OnUpdate(std::function<void()> fn);
    /// Plays `loops` times (-1: forever); with `yoyo` every second pass runs backwards.
    Tween& SetLoops(int loops, bool yoyo = false);
    /// Stops the tween; with `complete` it first jumps to its final value and calls OnComplete.
    void Kill(bool complete = false);
    bool IsActive() const;

private:
    std::weak_ptr<detail::TweenData> data_;
};

/// The tweens of one engine. Made on demand by the first tween and stepped in the Late phase with
/// the frame's duration, from the frame after the one a tween was made in (so tweens made while it
/// steps, in an OnComplete say, run from the next step).
class TweenRunner {
public:
    /// The runner of `engine`, made and hooked into its Late phase on first use.
    static TweenRunner& Of(Engine& engine);

    explicit TweenRunner(Engine& engine) : engine_(engine) {}
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    Tween Add(std::shared_ptr<detail::TweenData> data);
    void Step(double deltaTime);
    /// Kills the tweens whose target is `target`; returns how many.
    int KillTweens(const GameObject& target, bool complete = false);
    bool IsTweening(const GameObject& target) const;
    void KillAll();
    /// Tweens still running (waiting ones included).
    std::size_t ActiveCount() const;
    Engine& GetEngine() const { return engine_; }

private:
    Engine& engine_;
    std::vector<std::shared_ptr<detail::TweenData>> tweens_;
};

/// The first component of `object` that has an opacity, or nullptr; `owner` receives that
/// component so the caller can watch its lifetime.
AlphaTarget* FindAlphaTarget(const GameObject& object, Component** owner = nullptr);

// Tweens of an object's placement (its RectTransform) and opacity, from the values the object has
// when the tween starts to `to`, over `seconds`.
Tween MoveAnchored(GameObject& object, Vec2 to, double seconds, Ease ease = Ease::OutQuad);
Tween MoveLocal(GameObject& object, Vec3 to, double seconds, Ease ease = Ease::OutQuad);
Tween Scale(GameObject& object, Vec3 to, double seconds, Ease ease = Ease::OutQuad);
Tween Size(GameObject& object, Vec2 to, double seconds, Ease ease = Ease::OutQuad);
/// Rotates to `degrees` about the axis out of the screen.
Tween Rotate(GameObject& object, float degrees, double seconds, Ease ease = Ease::OutQuad);
/// Fades the first AlphaTarget component of the object (a canvas group, an image, a text...).
/// An object without one gets no tween (an inactive handle) and an error line.
Tween Fade(GameObject& object, float alpha, double seconds, Ease ease = Ease::OutQuad);

/// A number moved from `from` to `to`, handed to `onUpdate` at every step. With a target, the
/// tween belongs to it (KillTweens, IsTweening) and dies with it.
Tween Value(Engine& engine, float from, float to, double seconds, Ease ease, std::function<void(float)> onUpdate);
Tween Value(GameObject& target, float from, float to, double seconds, Ease ease,
            std::function<void(float)> onUpdate);

/// Calls `fn` once after `seconds` (at the first step at or after that time). With a target, the
/// call is dropped when the target is destroyed first.
Tween DelayedCall(Engine& engine, double seconds, std::function<void()> fn);
Tween DelayedCall(GameObject& target, double seconds, std::function<void()> fn);

/// Kills every tween of the object (not those of its children); returns how many.
int KillTweens(const GameObject& object, bool complete = false);
bool IsTweening(const GameObject& object);

namespace detail {

/// One tween: up to three numbers moved from their start values to their end values.
struct TweenData {
    using Values = std::array<float, 3>;

    Weak<GameObject> target;       // the object the tween belongs to; none for free tweens
    bool hasTarget = false;
    Weak<Component> component;     // set when the tween writes through a component (fades)
    bool hasComponent = false;

    std::function<Values()> read;  // the current values, read when the tween starts
    std::function<void(const Values&)> write;
    std::function<void()> action;  // run when the tween completes, before OnComplete (delayed calls)
    Values from{};
    Values to{};
    int dims = 1;

    double duration = 0;
    double delay = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1;
    bool yoyo = false;
    std::function<void()> onComplete;
    std::function<void()> onUpdate;

    long long bornFrame = -1;  // the engine frame the tween was made in; it is first stepped after it
    bool started = false;
    bool dead = false;
    double elapsed = 0;  // seconds since the start (after the delay), over all passes
};

}  // namespace detail
}  // namespace engine
