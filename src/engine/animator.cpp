// Steps animators: triggers to clips, keyframes sampled into the animated objects, clip events
// fired once per pass, and the values they wrote remembered so Rebind can put them back.
#include "engine/animator.h"

#include <algorithm>
#include <exception>

#include <fmt/format.h>

#include "engine/alpha_target.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/tween.h"

namespace engine {
namespace {

// Summed frame times rarely land exactly on a clip's end: ten steps of 0.1 add up to
// 0.9999999999999999. The slack lets that count as reaching 1.0, so the end and its events are not
// put off by a frame.
constexpr double kTimeSlack = 1e-9;
// A looping clip far shorter than one frame would otherwise replay its events thousands of times.
constexpr int kMaxPassesPerStep = 64;

// Relies on the keys being in time order, which AddClip ensures. Before the first key its value
// holds, after the last key the last one does.
Vec3 Blend(Vec3 a, Vec3 b, float t) { return Lerp(a, b, t); }

// The value of a track at `t`; tracks without keyframes have none.
bool ValueAt(const AnimationTrack& track, double t, Vec3& out) {
    const auto& keys = track.keys;
    if (keys.empty()) return false;
    // The first key later than `t`, so a key exactly at `t` already applies, and of several keys
    // at one time the last one wins.
    auto next = std::upper_bound(keys.begin(), keys.end(), t, [](double v, const Keyframe& k) { return v < k.time; });
    if (next == keys.begin()) {
        out = keys.front().value;
        return true;
    }
    auto at = std::prev(next);
    if (next == keys.end() || track.property == AnimatedProperty::Active) {
        out = at->value;
        return true;
    }
    const double span = next->time - at->time;
    // With keys of 10 at 0 s and 20 at 2 s, t = 0.5 gives p = 0.25, which a linear ease turns into
    // 12.5.
    const double p = span > 0 ? (t - at->time) / span : 1.0;
    out = Blend(at->value, next->value, static_cast<float>(Evaluate(next->ease, p)));
    return true;
}

// Keeps an exception from one receiver or handler out of the step, so the remaining receivers are
// still called and the clip goes on.
template <class Fn>
void Guarded(const std::string& what, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        log::Error(fmt::format("{} failed: {}", what, e.what()));
    } catch (...) {
        log::Error(fmt::format("{} failed", what));
    }
}

}  // namespace

// Members not named here take their initial values. A copied hook_ would let the copy's OnDisable
// remove the original's phase hook.
Animator::Animator(const Animator& other)
    : Cloneable<Animator>(other),
      clips_(other.clips_),
      transitions_(other.transitions_),
      defaultClip_(other.defaultClip_) {}

// ---------------------------------------------------------------- content

void Animator::AddClip(AnimationClip clip) {
    // A clip without a duration gets the latest key or event time: a last key at 1.5 and an event
    // at 2.0 give 2.0. The sorts are stable, so entries with equal times keep the order they were
    // given in.
    double end = 0;
    for (auto& track : clip.tracks) {
        std::stable_sort(track.keys.begin(), track.keys.end(),
                         [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
        if (!track.keys.empty()) end = std::max(end, track.keys.back().time);
    }
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    if (!clip.events.empty()) end = std::max(end, clip.events.back().time);
    if (clip.duration <= 0) clip.duration = end;
    // Replacing the clip that plays stops the step that may be walking its events.
    if (clip.name == current_) ++course_;
    // Copied before the clip is moved; moving the name out of the clip for the key would store a
    // clip with an empty name, and Start takes current_ from that name.
    std::string name = clip.name;
    clips_.insert_or_assign(std::move(name), std::move(clip));
}

const AnimationClip* Animator::Clip(std::string_view name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : &it->second;
}

void Animator::SetDefaultClip(std::string name) {
    defaultClip_ = std::move(name);
    // A finished clip still counts as current, so it keeps its last values and is not replaced
    // here.
    if (IsActiveAndEnabled() && current_.empty()) EnterDefault();
}

void Animator::AddTransition(std::string trigger, std::string clip) {
    transitions_.insert_or_assign(std::move(trigger), std::move(clip));
}

void Animator::SetEventHandler(std::string name, std::function<void()> handler) {
    handlers_.insert_or_assign(std::move(name), std::move(handler));
}

// ---------------------------------------------------------------- control

void Animator::SetTrigger(const std::string& name) {
    // A trigger that is already waiting keeps its place in the queue and is not added twice.
    if (!IsTriggerSet(name)) triggers_.push_back(name);
}

void Animator::ResetTrigger(const std::string& name) { std::erase(triggers_, name); }

bool Animator::IsTriggerSet(const std::string& name) const {
    return std::find(triggers_.begin(), triggers_.end(), name) != triggers_.end();
}

// Only sets the state; the first values are written by the next step. On a disabled animator the
// choice does not last, since OnEnable goes back to the default clip.
void Animator::Play(const std::string& clip) {
    if (const auto* c = Clip(clip)) {
        Start(*c);
        return;
    }
    log::Error(fmt::format("Animator on {} has no clip \"{}\"; add it to the animator's clips",
                           gameObject().Path(), clip));
}

void Animator::Rebind() {
    Weak<Animator> self(this);
    // Works on a copy because SetActive can run hooks that change this animator, defaults_
    // included. The member itself is kept, so later clips do not record animated values as the
    // original ones.
    auto defaults = defaults_;
    for (const auto& d : defaults) {
        GameObject* o = d.object.Get();
        if (!o) continue;
        auto& rect = o->Rect();
        switch (d.property) {
            case AnimatedProperty::AnchoredPosition: rect.anchoredPosition = {d.value.x, d.value.y}; break;
            case AnimatedProperty::LocalScale: rect.localScale = d.value; break;
            case AnimatedProperty::SizeDelta: rect.sizeDelta = {d.value.x, d.value.y}; break;
            case AnimatedProperty::Alpha:
                if (auto* a = FindAlphaTarget(*o)) a->SetAlpha(d.value.x);
                break;
            case AnimatedProperty::Active: o->SetActive(d.value.x >= 0.5f); break;
        }
        // A hook may have destroyed the animator; its members must not be touched after that.
        if (!self) return;
    }
    triggers_.clear();
    EnterDefault();
}

void Animator::Start(const AnimationClip& clip) {
    current_ = clip.name;
    time_ = 0;
    playing_ = true;
    nextEvent_ = 0;
    startFrame_ = GetEngine().GetTime().frameCount;
    // Run and Sample compare this number with the one they began with, which reveals a restart
    // even of the same clip.
    ++course_;
}

void Animator::EnterDefault() {
    // A default name without a clip is treated like no default: nothing plays and, unlike in Play,
    // nothing is logged.
    if (const auto* c = defaultClip_.empty() ? nullptr : Clip(defaultClip_)) {
        Start(*c);
        return;
    }
    current_.clear();
    time_ = 0;
    playing_ = false;
    nextEvent_ = 0;
    ++course_;
}

void Animator::OnEnable() {
    hook_ = GetEngine().AddPhaseHook(FramePhase::Late, [self = Weak<Animator>(this)](double dt) {
        // Most animators stand still in a frame: with no clip playing and no trigger waiting, a
        // step would do nothing.
        if (auto* a = self.Get(); a && (a->playing_ || !a->triggers_.empty())) a->Step(dt);
    });
    EnterDefault();
}

void Animator::OnDisable() {
    if (hook_) GetEngine().RemovePhaseHook(hook_);
    // Zero stands for no hook, so disabling again removes nothing.
    hook_ = 0;
}

// ---------------------------------------------------------------- stepping

void Animator::ConsumeTrigger() {
    // Unbound triggers are passed over and stay in the queue. With "x", "in", "out" waiting and
    // "x" unbound, this step takes "in" and the next one takes "out".
    for (auto it = triggers_.begin(); it != triggers_.end(); ++it) {
        auto bound = transitions_.find(*it);
        if (bound == transitions_.end()) continue;
        // The erase below destroys the string `it` refers to, and the error message still needs
        // it.
        const std::string trigger = *it;
        triggers_.erase(it);
        if (const auto* clip = Clip(bound->second)) {
            // The trigger is used up although its clip is missing; whatever was playing carries
            // on.
            Start(*clip);
        } else if (reported_.insert("trigger:" + trigger).second) {
            log::Error(fmt::format("Animator on {}: trigger \"{}\" starts clip \"{}\", which it does not have",
                                   gameObject().Path(), trigger, bound->second));
        }
        return;
    }
}

void Animator::Step(double deltaTime) {
    ConsumeTrigger();
    if (!playing_) return;
    const AnimationClip* clip = Clip(current_);
    if (!clip) {
        playing_ = false;
        return;
    }
    // A clip started this frame does not advance yet, but shows its first values before the frame
    // is drawn.
    const bool startedNow = startFrame_ == GetEngine().GetTime().frameCount;
    const double duration = clip->duration;
    double t = time_ + (startedNow ? 0.0 : deltaTime);
    // A looping clip of zero length cannot be divided into passes, so it falls through and ends
    // like a clip that plays once.
    if (clip->loop && duration > 0) {
        // Each full pass runs to its end so that its remaining events fire. With duration 1, time
        // 0.9 and a delta of 1.3, t is 2.2: two runs to 1, then one to 0.2.
        for (int passes = 0; t + kTimeSlack >= duration; ++passes) {
            // False can mean that the animator is gone or plays something else, so the step must
            // leave without touching its state.
            if (!Run(*clip, duration)) return;
            // The slack admits a t just below the duration, which would otherwise turn negative
            // here.
            t = std::max(0.0, t - duration);
            nextEvent_ = 0;
            // After the 65th pass the whole passes still left are dropped and only the position
            // within a pass is kept: duration 0.01 and t = 1.005 leave 0.355 here, which becomes
            // 0.005.
            if (passes == kMaxPassesPerStep) t = std::fmod(t, duration);
        }
        Run(*clip, t);
        return;
    }
    const bool ends = t + kTimeSlack >= duration;
    // When a handler started another clip, going on would clear playing_ for that new clip.
    if (!Run(*clip, ends ? duration : t) || !ends) return;
    // Cleared before the event is raised, so a subscriber that calls Play is not undone. The name
    // is copied because such a call overwrites current_.
    playing_ = false;
    const std::string finished = current_;
    onClipFinished.Raise(finished);
}

bool Animator::Run(const AnimationClip& clip, double to) {
    Weak<Animator> self(this);
    const auto course = course_;
    // `self` is tested first, since the other two read members of an animator that may have been
    // destroyed.
    auto unchanged = [&] { return self && course_ == course && IsActiveAndEnabled(); };
    time_ = to;
    Sample(clip, to);
    if (!unchanged()) return false;
    while (nextEvent_ < clip.events.size() && clip.events[nextEvent_].time <= to + kTimeSlack) {
        // The index advances before the call, so the event cannot fire twice, and the event is
        // copied because a handler may replace the clip and its event list.
        const AnimationEvent event = clip.events[nextEvent_++];
        Fire(clip, event);
        if (!unchanged()) return false;
    }
    return true;
}

void Animator::Sample(const AnimationClip& clip, double t) {
    Weak<Animator> self(this);
    const auto course = course_;
    // Tracks are written in order, so the later of two tracks for the same property wins. A track
    // that hides the animator's own object does not by itself stop the rest; Run notices that
    // afterwards.
    for (const auto& track : clip.tracks) {
        Vec3 value;
        if (!ValueAt(track, t, value)) continue;
        if (GameObject* target = Resolve(track.path)) Write(*target, track.property, value);
        // Switching an object on or off runs its components' hooks, which may change this animator.
        if (!self || course_ != course) return;
    }
}

GameObject* Animator::Resolve(const std::string& path) {
    if (path.empty()) return &gameObject();
    // Lookups are cached by path. A destroyed target is searched for again, and a path not found
    // is retried at each sample, so an object added later is picked up; the error is logged once.
    auto& cached = targets_[path];
    if (GameObject* o = cached.Get(); o && !o->PendingDestroy()) return o;
    cached = Weak<GameObject>(gameObject().Find(path));
    if (GameObject* o = cached.Get()) return o;
    if (reported_.insert("path:" + path).second)
        log::Error(fmt::format("Animator on {} animates \"{}\", which is not below it; fix the clip's path",
                               gameObject().Path(), path));
    return nullptr;
}

void Animator::Write(GameObject& target, AnimatedProperty property, Vec3 value) {
    auto& rect = target.Rect();
    AlphaTarget* alpha = nullptr;
    if (property == AnimatedProperty::Alpha) {
        // Looked up before the old value is recorded, so a target that cannot fade leaves no entry
        // in defaults_.
        alpha = FindAlphaTarget(target);
        if (!alpha) {
            if (reported_.insert("alpha:" + target.Path()).second)
                log::Error(fmt::format("Animator on {} fades {}, which has nothing to fade: give it a canvas "
                                       "group, an image or a text",
                                       gameObject().Path(), target.Path()));
            return;
        }
    }
    // Only the first write of a property on an object records its old value. If alpha was 0.3 and
    // a clip writes 0 and then 1, Rebind still restores 0.3.
    const bool known = std::any_of(defaults_.begin(), defaults_.end(), [&](const Default& d) {
        return d.property == property && d.object.Get() == &target;
    });
    if (!known) {
        Vec3 before;
        switch (property) {
            case AnimatedProperty::AnchoredPosition: before = {rect.anchoredPosition.x, rect.anchoredPosition.y, 0}; break;
            case AnimatedProperty::LocalScale: before = rect.localScale; break;
            case AnimatedProperty::SizeDelta: before = {rect.sizeDelta.x, rect.sizeDelta.y, 0}; break;
            case AnimatedProperty::Alpha: before = {alpha->Alpha(), 0, 0}; break;
            case AnimatedProperty::Active: before = {target.ActiveSelf() ? 1.0f : 0.0f, 0, 0}; break;
        }
        defaults_.push_back({Weak<GameObject>(&target), property, before});
    }
    switch (property) {
        case AnimatedProperty::AnchoredPosition: rect.anchoredPosition = {value.x, value.y}; break;
        case AnimatedProperty::LocalScale: rect.localScale = value; break;
        case AnimatedProperty::SizeDelta: rect.sizeDelta = {value.x, value.y}; break;
        case AnimatedProperty::Alpha: alpha->SetAlpha(value.x); break;
        // Comes after the old value is stored, because the hooks it runs may call Rebind or
        // destroy this animator.
        case AnimatedProperty::Active: target.SetActive(value.x >= 0.5f); break;
    }
}

void Animator::Fire(const AnimationClip& clip, const AnimationEvent& event) {
    Weak<Animator> self(this);
    // Built before any call, since the animator may no longer exist when a failure is logged.
    const std::string where = fmt::format("animation event \"{}\" of clip \"{}\" on {}", event.name, clip.name,
                                          gameObject().Path());
    // Receivers are collected as weak references and the handler is copied, because a call may
    // remove components, destroy the animator or replace the very handler that is running.
    std::vector<Weak<Component>> receivers;
    for (Component* c : gameObject().GetComponents<Component>())
        if (dynamic_cast<AnimationEventReceiver*>(c)) receivers.emplace_back(c);
    std::function<void()> handler;
    if (auto it = handlers_.find(event.name); it != handlers_.end()) handler = it->second;

    bool handled = false;
    for (auto& r : receivers) {
        auto* receiver = dynamic_cast<AnimationEventReceiver*>(r.Get());
        if (!receiver) continue;
        // The call stands left of `||`, so a receiver is asked even when an earlier one has
        // handled the event.
        Guarded(where, [&] { handled = receiver->OnAnimationEvent(event.name.c_str()) || handled; });
    }
    if (handler) {
        Guarded(where, handler);
        // A handler that threw still counts, so its failure is not followed by a warning about a
        // missing receiver.
        handled = true;
    }
    if (!handled && self && reported_.insert("event:" + clip.name + "/" + event.name).second)
        log::Warning(fmt::format("{} has no receiver", where));
}

}  // namespace engine
