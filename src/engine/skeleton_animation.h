// Owns the stand-in for a skeletal-animation graphic: which named animation plays on each track,
// how far it has got and when it completes. It draws nothing and knows no bones; the renderer and
// tests read the name and the time, and content gives the animations' lengths.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/recent_finds.h"

namespace engine {

class SkeletonGraphic;

/// What plays on one track.
struct TrackEntry {
    std::string animation;
    double time = 0;      // seconds into the animation (into the current pass when it loops)
    double duration = 0;
    bool loop = false;
    bool complete = false;  // a non-looping animation that reached its end and holds its last pose
};

/// The tracks of one graphic. A track's animation counts its time from the frame after the one it
/// was set in.
class AnimationState {
public:
    explicit AnimationState(SkeletonGraphic& owner) : owner_(owner) {}
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    /// Replaces whatever plays on `track` with `name`, from its beginning. The track's entry is
    /// reused, so setting an animation allocates nothing once the track has held a name as long.
    const TrackEntry& SetAnimation(int track, std::string_view name, bool loop);
    /// What plays on the track, or nullptr when nothing was set there.
    const TrackEntry* GetCurrent(int track) const;
    void ClearTrack(int track);
    void ClearTracks();

    /// Moves every track on; raises the graphic's onComplete for each pass that ends.
    void Update(double deltaTime);

private:
    struct Playing {
        TrackEntry entry;
        long long setFrame = -1;
        unsigned long long serial = 0;
    };
    SkeletonGraphic& owner_;
    std::map<int, Playing> tracks_;
    unsigned long long nextSerial_ = 1;
};

/// The graphic component. Advanced in the Late phase while active and enabled.
class SkeletonGraphic final : public Cloneable<SkeletonGraphic> {
public:
    SkeletonGraphic() = default;
    /// A copy takes the animation lengths, not what plays or the subscribers.
    SkeletonGraphic(const SkeletonGraphic& other);

    AnimationState& State() { return state_; }
    const AnimationState& State() const { return state_; }

    /// Content: the length of each animation of the skeleton.
    void SetAnimationDuration(std::string name, double seconds);
    bool HasAnimation(std::string_view name) const { return durations_.find(name) != durations_.end(); }
    /// The length of an animation; an unknown one lasts 0 s and is reported once.
    double AnimationDuration(std::string_view name);

    /// Raised with the animation's name when it reaches its end (each pass of a looping one).
    Event<std::string> onComplete;

    std::string TypeName() const override { return "SkeletonGraphic"; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::map<std::string, double, std::less<>> durations_;
    // The box asks for the same dozen lengths line after line: tried before the map. It views the
    // map's own keys, which stay where they are while the map only grows, and it is emptied
    // whenever a length is set.
    RecentFinds<double> recentDurations_;
    std::set<std::string, std::less<>> reported_;
    AnimationState state_{*this};
    int hook_ = 0;
};

}  // namespace engine
