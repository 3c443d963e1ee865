// Owns animators: named clips of keyframed properties (placement, size, scale, opacity, active flag)
// of an object and its descendants, with events at set times, started by named triggers or by name.
// Clips write values only; what an event means belongs to its receivers.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/ease.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/object.h"

namespace engine {

class GameObject;

enum class AnimatedProperty { AnchoredPosition, LocalScale, SizeDelta, Alpha, Active };

/// A value at a time. Two-dimensional properties use x and y, alpha uses x, the active flag is on
/// for x >= 0.5. `ease` shapes the way from the previous keyframe to this one; the active flag
/// does not blend and switches at each keyframe's time.
struct Keyframe {
    double time = 0;
    Vec3 value;
    Ease ease = Ease::Linear;
};

struct AnimationTrack {
    std::string path;  // the animated object, by names relative to the animator's object; "" for itself
    AnimatedProperty property = AnimatedProperty::AnchoredPosition;
    std::vector<Keyframe> keys;
};

/// A named call at a time of a clip ("OnPanelOutAnimComplete").
struct AnimationEvent {
    double time = 0;
    std::string name;
};

struct AnimationClip {
    std::string name;
    double duration = 0;  // 0: up to the last keyframe or event
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;
};

/// Plays one clip at a time on its object, stepped in the Late phase while it is active and
/// enabled. A clip counts its time from the frame after the one it started in, so a clip of d
/// seconds started at frame time T ends at the first frame at or after T + d.
///
/// Triggers: SetTrigger sets a flag that the next step reads. A set trigger bound to a clip
/// (AddTransition) is consumed there and starts its clip from the beginning (the same clip again
/// restarts it); one trigger is consumed per step, the oldest first, so "in" then "out" in one frame
/// play "in" for a frame and then "out". A trigger that no transition uses stays set until a
/// transition for it is added, it is reset, or Rebind runs, as animation controllers do.
///
/// Events fire once per pass of a clip, in time order, also when one long frame jumps over their
/// time; an event at the clip's end fires when the clip reaches its end. They go to the handler set
/// for their name and to every AnimationEventReceiver component on the animator's object.
///
/// Enabling the animator (its object becoming active) starts the default clip from its beginning;
/// set triggers are kept, so a panel may set "in" before or after showing its object.
class Animator final : public Cloneable<Animator> {
public:
    Animator() = default;
    /// A copy takes the clips, transitions and default clip; not the state, handlers or subscribers.
    Animator(const Animator& other);

    /// Adds a clip, or replaces the clip of that name. Keyframes and events are put in time order.
    void AddClip(AnimationClip clip);
    const AnimationClip* Clip(std::string_view name) const;
    /// The clip played when the animator is enabled and after Rebind; "" for none. An enabled
    /// animator that plays nothing starts it at once.
    void SetDefaultClip(std::string name);
    const std::string& DefaultClip() const { return defaultClip_; }
    /// Binds a trigger to the clip it starts.
    void AddTransition(std::string trigger, std::string clip);

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const;

    /// Starts a clip from its beginning; an unknown name logs an error and changes nothing.
    void Play(const std::string& clip);
    /// Restores every property the animator has written to the value it had before, clears the
    /// triggers and goes back to the default clip.
    void Rebind();

    /// The clip playing, or the finished clip that holds its last values; "" for none.
    const std::string& CurrentClip() const { return current_; }
    /// Seconds into the current pass of the current clip.
    double CurrentTime() const { return time_; }
    /// True while a clip runs: a looping clip always, another one until it reaches its end.
    bool IsPlaying() const { return playing_; }

    /// Handles clip events of this name (replacing an earlier handler for it).
    void SetEventHandler(std::string name, std::function<void()> handler);

    /// Raised with the clip's name when a clip that does not loop reaches its end, after its events
    /// (unless one of them hid the animator's object or started another clip).
    Event<std::string> onClipFinished;

    std::string TypeName() const override { return "Animator"; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Default {
        Weak<GameObject> object;
        AnimatedProperty property;
        Vec3 value;
    };

    void Step(double deltaTime);
    void ConsumeTrigger();
    void Start(const AnimationClip& clip);
    void EnterDefault();
    // Plays the clip from `from` to `to` seconds of one pass: writes the values at `to`, then fires
    // the events due. Returns false when an event handler changed the animator's course.
    bool Run(const AnimationClip& clip, double to);
    void Sample(const AnimationClip& clip, double t);
    void Write(GameObject& target, AnimatedProperty property, Vec3 value);
    GameObject* Resolve(const std::string& path);
    void Fire(const AnimationClip& clip, const AnimationEvent& event);

    std::map<std::string, AnimationClip, std::less<>> clips_;
    std::map<std::string, std::string> transitions_;
    std::string defaultClip_;
    std::vector<std::string> triggers_;  // set and not yet consumed, oldest first
    std::map<std::string, std::function<void()>> handlers_;

    std::string current_;
    double time_ = 0;
    bool playing_ = false;
    long long startFrame_ = -1;      // the frame the current clip started in; it advances after it
    std::size_t nextEvent_ = 0;      // the first event of the current pass not yet fired
    unsigned long long course_ = 0;  // bumped whenever a clip starts, so handlers that change it are seen

    std::vector<Default> defaults_;  // values before the animator first wrote them
    std::map<std::string, Weak<GameObject>> targets_;
    std::set<std::string> reported_;  // missing objects and receivers already logged
    int hook_ = 0;
};

}  // namespace engine
