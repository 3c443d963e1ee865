// Steps tweens: delays, start values read at the start, eased passes with exact ends, loops and
// yoyos, and callbacks that may make or kill tweens while the runner walks them.
#include "engine/tween.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include <fmt/format.h>

#include "engine/engine.h"
#include "engine/log.h"

namespace engine {
namespace {

using detail::TweenData;
using Values = TweenData::Values;

// Floating sums of frame durations land a hair short of round times; this much short counts as there.
constexpr double kTimeSlack = 1e-9;

// The flags tell a tween that never had a target or component from one whose target or component
// is gone: both have an empty weak reference, but only the second must die.
bool Alive(const TweenData& d) {
    if (d.hasTarget && !d.target) return false;
    if (d.hasComponent && !d.component) return false;
    return true;
}

// An exception stops here and is only logged, so one failing callback doesn't end the runner's
// walk over the other tweens.
void Call(const std::function<void()>& fn, const char* what) {
    if (!fn) return;
    try {
        fn();
    } catch (const std::exception& e) {
        log::Error(fmt::format("a tween's {} failed: {}", what, e.what()));
    } catch (...) {
        log::Error(fmt::format("a tween's {} failed", what));
    }
}

void Begin(TweenData& d) {
    d.started = true;
    // Tweens without a reader, such as those from MakeValue, keep the start value they were given.
    if (d.read) d.from = d.read();
}

// The values at progress `p` of one forward pass. Both ends are exact, whatever the curve.
Values At(const TweenData& d, double p) {
    // The ends bypass the curve and the float arithmetic, since from + (to - from) * 1 can differ
    // from `to` by rounding.
    if (p <= 0) return d.from;
    if (p >= 1) return d.to;
    const auto e = static_cast<float>(Evaluate(d.ease, p));
    Values v = d.to;
    for (int i = 0; i < d.dims; ++i) {
        const auto k = static_cast<std::size_t>(i);
        v[k] = d.from[k] + (d.to[k] - d.from[k]) * e;
    }
    return v;
}

// Where the tween rests once all its passes are done: a yoyo with an even number of passes ends
// where it began.
Values Final(const TweenData& d) { return d.yoyo && d.loops > 0 && d.loops % 2 == 0 ? d.from : d.to; }

void Write(TweenData& d, const Values& v) {
    if (d.write) d.write(v);
}

void Finish(TweenData& d) {
    // Marked dead before the callbacks run, so a Kill on the tween's own handle from inside them
    // returns at once and can't complete it a second time.
    d.dead = true;
    Call(d.action, "call");
    Call(d.onComplete, "OnComplete");
}

// Takes one tween through a step: drop it if its target is gone, use up the delay, read the start
// values once, then either finish or write the value for the current pass. The liveness check must
// come first, because the readers and writers hold plain pointers to the target.
void Advance(TweenData& d, double dt) {
    if (!Alive(d)) {
        d.dead = true;
        return;
    }
    double left = dt;
    if (!d.started) {
        if (d.delay > 0) {
            d.delay -= left;
            if (d.delay > kTimeSlack) return;
            // Time beyond the delay counts towards the tween: with 0.1 s of delay left and a step
            // of 0.25 s, it starts 0.15 s in. The clamp covers a delay that ended within the slack
            // and is still slightly above zero.
            left = std::max(0.0, -d.delay);
            d.delay = 0;
        }
        Begin(d);
    }
    d.elapsed += left;

    const bool finite = d.loops >= 0;
    // A zero duration ends on the first started step, even with endless loops, which also keeps
    // the divisions below from dividing by zero. Endless tweens need the `finite` test because
    // their loop count of -1 would make the total negative and end them at once.
    if (d.duration <= 0 || (finite && d.elapsed + kTimeSlack >= d.duration * d.loops)) {
        Write(d, Final(d));
        Call(d.onUpdate, "OnUpdate");
        // OnUpdate may have killed the tween; finishing it anyway would run OnComplete after a
        // plain Kill, or twice after Kill(true).
        if (!d.dead) Finish(d);
        return;
    }
    // With a duration of 0.5 and 0.7 s elapsed, one pass is done and p is 0.4; a yoyo is then
    // running backwards and is drawn at 0.6, retracing the forward curve.
    const double pass = std::floor(d.elapsed / d.duration);
    const double p = (d.elapsed - pass * d.duration) / d.duration;
    const bool backwards = d.yoyo && std::fmod(pass, 2.0) == 1.0;
    Write(d, At(d, backwards ? 1 - p : p));
    Call(d.onUpdate, "OnUpdate");
}

std::shared_ptr<TweenData> Make(double seconds, Ease ease) {
    auto d = std::make_shared<TweenData>();
    // A negative duration becomes zero, so the tween ends on its first started step.
    d->duration = std::max(0.0, seconds);
    d->ease = ease;
    return d;
}

std::shared_ptr<TweenData> MakeOn(GameObject& object, double seconds, Ease ease) {
    auto d = Make(seconds, ease);
    d->target = Weak<GameObject>(&object);
    d->hasTarget = true;
    return d;
}

Values Of(Vec2 v) { return {v.x, v.y, 0}; }
Values Of(Vec3 v) { return {v.x, v.y, v.z}; }

}  // namespace

// ---------------------------------------------------------------- handle

Tween& Tween::SetDelay(double seconds) {
    // Replaces what is left of the wait rather than adding to it, and does nothing once the tween
    // has started.
    if (auto d = data_.lock(); d && !d->dead && !d->started) d->delay = std::max(0.0, seconds);
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    // Progress comes from elapsed time alone, so changing the curve midway can make the value jump
    // at the next step.
    if (auto d = data_.lock(); d && !d->dead) d->ease = ease;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    if (auto d = data_.lock(); d && !d->dead) d->onComplete = std::move(fn);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (auto d = data_.lock(); d && !d->dead) d->onUpdate = std::move(fn);
    return *this;
}

Tween& Tween::SetLoops(int loops, bool yoyo) {
    if (auto d = data_.lock(); d && !d->dead) {
        // Any negative count means endless and zero becomes one pass, so the stored count is never
        // zero.
        d->loops = loops < 0 ? -1 : std::max(1, loops);
        d->yoyo = yoyo;
    }
    return *this;
}

// Only marks the entry dead; Step removes it later, which lets callbacks kill tweens while the
// list is being walked. If the target is gone, even a completing kill writes nothing and calls
// nothing.
void Tween::Kill(bool complete) {
    auto d = data_.lock();
    if (!d || d->dead) return;
    if (!complete || !Alive(*d)) {
        d->dead = true;
        return;
    }
    // A tween still waiting hasn't read its start values, and Final returns them for a yoyo with
    // an even number of passes.
    if (!d->started) Begin(*d);
    Write(*d, Final(*d));
    Finish(*d);
}

bool Tween::IsActive() const {
    auto d = data_.lock();
    return d && !d->dead && Alive(*d);
}

// ---------------------------------------------------------------- runner

TweenRunner& TweenRunner::Of(Engine& engine) {
    // The hook is added only when the engine has no runner yet, so each tween is stepped once per
    // frame.
    if (auto* runner = engine.Service<TweenRunner>()) return *runner;
    auto runner = std::make_shared<TweenRunner>(engine);
    // The hook holds the runner weakly: the engine drops its hooks before its services.
    std::weak_ptr<TweenRunner> weak = runner;
    engine.AddPhaseHook(FramePhase::Late, [weak](double dt) {
        if (auto r = weak.lock()) r->Step(dt);
    });
    engine.SetService<TweenRunner>(runner);
    return *runner;
}

Tween TweenRunner::Add(std::shared_ptr<detail::TweenData> data) {
    data->bornFrame = engine_.GetTime().frameCount;
    // The handle is made before the move below, which leaves `data` empty. The list holds the
    // owning pointer; the handle only watches it.
    Tween handle{std::weak_ptr<detail::TweenData>(data)};
    tweens_.push_back(std::move(data));
    return handle;
}

void TweenRunner::Step(double deltaTime) {
    // A tween counts its time from the frame after the one it was made in, so that one made at
    // frame time T over s seconds ends at the first frame at or after T + s. That also keeps tweens
    // made by callbacks during this step for the next one.
    const long long frame = engine_.GetTime().frameCount;
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        auto d = tweens_[i];  // a callback may add tweens and move the vector
        if (!d->dead && d->bornFrame != frame) Advance(*d, deltaTime);
    }
    // Removal waits until the walk is over, so indexes stay valid while callbacks kill tweens.
    std::erase_if(tweens_, [](const auto& d) { return d->dead; });
}

int TweenRunner::KillTweens(const GameObject& target, bool complete) {
    int killed = 0;
    // The count is taken first, so tweens that an OnComplete adds to the same target during a
    // completing kill are left running.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        auto d = tweens_[i];
        if (d->dead || !d->hasTarget || d->target.Get() != &target) continue;
        Tween(d).Kill(complete);
        ++killed;
    }
    return killed;
}

bool TweenRunner::IsTweening(const GameObject& target) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [&target](const auto& d) {
        return !d->dead && d->hasTarget && d->target.Get() == &target && Alive(*d);
    });
}

void TweenRunner::KillAll() {
    // No end values are written and no callbacks run; handles turn inactive at once, while the
    // entries stay until the next Step.
    for (auto& d : tweens_) d->dead = true;
}

std::size_t TweenRunner::ActiveCount() const {
    // Tweens whose target has been destroyed are left out even before a step has marked them dead.
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& d) { return !d->dead && Alive(*d); }));
}

// ---------------------------------------------------------------- tweens

AlphaTarget* FindAlphaTarget(const GameObject& object, Component** owner) {
    // The first match in component order wins. `owner` is left untouched when nothing matches, so
    // callers should initialise it.
    for (Component* c : object.GetComponents<Component>()) {
        if (auto* a = dynamic_cast<AlphaTarget*>(c)) {
            if (owner) *owner = c;
            return a;
        }
    }
    return nullptr;
}

Tween MoveAnchored(GameObject& object, Vec2 to, double seconds, Ease ease) {
    auto d = MakeOn(object, seconds, ease);
    // The lambdas capture a plain pointer, so they may run only after Alive has been checked, as
    // Advance and Kill do. Nothing prevents two tweens on the same field: both write in each step,
    // and the one added later wins.
    GameObject* o = &object;
    d->dims = 2;
    d->to = Of(to);
    d->read = [o] { return Of(o->Rect().anchoredPosition); };
    d->write = [o](const Values& v) { o->Rect().anchoredPosition = {v[0], v[1]}; };
    return TweenRunner::Of(object.GetEngine()).Add(std::move(d));
}

Tween MoveLocal(GameObject& object, Vec3 to, double seconds, Ease ease) {
    auto d = MakeOn(object, seconds, ease);
    GameObject* o = &object;
    d->dims = 3;
    d->to = Of(to);
    d->read = [o] { return Of(o->Rect().localPosition); };
    d->write = [o](const Values& v) { o->Rect().localPosition = {v[0], v[1], v[2]}; };
    return TweenRunner::Of(object.GetEngine()).Add(std::move(d));
}

Tween Scale(GameObject& object, Vec3 to, double seconds, Ease ease) {
    auto d = MakeOn(object, seconds, ease);
    GameObject* o = &object;
    d->dims = 3;
    d->to = Of(to);
    d->read = [o] { return Of(o->Rect().localScale); };
    d->write = [o](const Values& v) { o->Rect().localScale = {v[0], v[1], v[2]}; };
    return TweenRunner::Of(object.GetEngine()).Add(std::move(d));
}

Tween Size(GameObject& object, Vec2 to, double seconds, Ease ease) {
    auto d = MakeOn(object, seconds, ease);
    GameObject* o = &object;
    d->dims = 2;
    d->to = Of(to);
    d->read = [o] { return Of(o->Rect().sizeDelta); };
    d->write = [o](const Values& v) { o->Rect().sizeDelta = {v[0], v[1]}; };
    return TweenRunner::Of(object.GetEngine()).Add(std::move(d));
}

Tween Rotate(GameObject& object, float degrees, double seconds, Ease ease) {
    auto d = MakeOn(object, seconds, ease);
    GameObject* o = &object;
    // Degrees are blended as plain numbers, not along the shorter way round: from 350 to 10, the
    // halfway value is 180.
    d->to = {degrees, 0, 0};
    d->read = [o] { return Values{o->Rect().localRotation, 0, 0}; };
    d->write = [o](const Values& v) { o->Rect().localRotation = v[0]; };
    return TweenRunner::Of(object.GetEngine()).Add(std::move(d));
}

Tween Fade(GameObject& object, float alpha, double seconds, Ease ease) {
    Component* owner = nullptr;
    AlphaTarget* a = FindAlphaTarget(object, &owner);
    if (!a) {
        log::Error(fmt::format("Fade of {} has nothing to fade: give it a canvas group, an image or a text",
                               object.Path()));
        // Settings chained onto this empty handle are ignored.
        return {};
    }
    auto d = MakeOn(object, seconds, ease);
    // Watching the component as well as the object ends the fade when only the component is
    // destroyed; the lambdas below hold a plain pointer into it.
    d->component = Weak<Component>(owner);
    d->hasComponent = true;
    d->to = {alpha, 0, 0};
    d->read = [a] { return Values{a->Alpha(), 0, 0}; };
    d->write = [a](const Values& v) { a->SetAlpha(v[0]); };
    return TweenRunner::Of(object.GetEngine()).Add(std::move(d));
}

namespace {
std::shared_ptr<TweenData> MakeValue(std::shared_ptr<TweenData> d, float from, float to,
                                     std::function<void(float)> onUpdate) {
    d->from = {from, 0, 0};
    d->to = {to, 0, 0};
    d->write = [fn = std::move(onUpdate)](const Values& v) {
        if (fn) fn(v[0]);
    };
    return d;
}

std::shared_ptr<TweenData> MakeCall(std::shared_ptr<TweenData> d, std::function<void()> fn) {
    d->ease = Ease::Linear;
    d->action = std::move(fn);
    return d;
}
}  // namespace

Tween Value(Engine& engine, float from, float to, double seconds, Ease ease, std::function<void(float)> onUpdate) {
    // Without a target, KillTweens and IsTweening never match this tween; it is stopped through
    // its handle or KillAll.
    return TweenRunner::Of(engine).Add(MakeValue(Make(seconds, ease), from, to, std::move(onUpdate)));
}

Tween Value(GameObject& target, float from, float to, double seconds, Ease ease,
            std::function<void(float)> onUpdate) {
    return TweenRunner::Of(target.GetEngine())
        .Add(MakeValue(MakeOn(target, seconds, ease), from, to, std::move(onUpdate)));
}

Tween DelayedCall(Engine& engine, double seconds, std::function<void()> fn) {
    return TweenRunner::Of(engine).Add(MakeCall(Make(seconds, Ease::Linear), std::move(fn)));
}

Tween DelayedCall(GameObject& target, double seconds, std::function<void()> fn) {
    return TweenRunner::Of(target.GetEngine()).Add(MakeCall(MakeOn(target, seconds, Ease::Linear), std::move(fn)));
}

int KillTweens(const GameObject& object, bool complete) {
    // Looks the runner up without Of, so asking to kill tweens never creates one; no runner means
    // nothing to kill.
    auto* runner = object.GetEngine().Service<TweenRunner>();
    return runner ? runner->KillTweens(object, complete) : 0;
}

bool IsTweening(const GameObject& object) {
    auto* runner = object.GetEngine().Service<TweenRunner>();
    return runner && runner->IsTweening(object);
}

}  // namespace engine
