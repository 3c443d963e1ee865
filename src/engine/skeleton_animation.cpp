// Steps the tracks of skeleton graphics and reports completions; lengths come from content.
#include "engine/skeleton_animation.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <fmt/format.h>

#include "engine/engine.h"
#include "engine/log.h"

namespace engine {
namespace {
constexpr double kTimeSlack = 1e-9;
constexpr int kMaxPassesPerStep = 64;
}  // namespace

// ---------------------------------------------------------------- state

const TrackEntry& AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
    // The dialogue box sets a clip on track 0 for every size it takes, line after line: the entry is
    // overwritten in place, and its name keeps its storage. A new serial tells Update, should a
    // completion handler set the track while it is stepped, that the entry it holds was replaced.
    const double duration = owner_.AnimationDuration(name);
    Playing& slot = tracks_.try_emplace(track).first->second;
    TrackEntry& entry = slot.entry;
    entry.animation.assign(name.data(), name.size());
    entry.time = 0;
    entry.duration = duration;
    entry.loop = loop;
    entry.complete = false;
    slot.setFrame = owner_.GetEngine().GetTime().frameCount;
    slot.serial = nextSerial_++;
    return entry;
}

const TrackEntry* AnimationState::GetCurrent(int track) const {
    auto it = tracks_.find(track);
    return it == tracks_.end() ? nullptr : &it->second.entry;
}

void AnimationState::ClearTrack(int track) { tracks_.erase(track); }
void AnimationState::ClearTracks() { tracks_.clear(); }

void AnimationState::Update(double deltaTime) {
    const long long frame = owner_.GetEngine().GetTime().frameCount;
    Weak<SkeletonGraphic> self(&owner_);
    std::vector<int> ids;
    for (const auto& [id, playing] : tracks_) ids.push_back(id);

    for (int id : ids) {
        auto it = tracks_.find(id);
        if (it == tracks_.end()) continue;
        const auto serial = it->second.serial;
        // Handlers of onComplete may set, clear or destroy; look the track up again after each.
        auto same = [&]() -> TrackEntry* {
            if (!self) return nullptr;
            auto again = tracks_.find(id);
            return again != tracks_.end() && again->second.serial == serial ? &again->second.entry : nullptr;
        };
        TrackEntry* e = &it->second.entry;
        // An animation set this frame does not advance yet; one of 0 s still completes now.
        const double dt = it->second.setFrame == frame ? 0.0 : deltaTime;
        if (!e->loop || e->duration <= 0) {
            if (e->complete) continue;
            e->time = std::min(e->time + dt, e->duration);
            if (e->time + kTimeSlack < e->duration) continue;
            e->time = e->duration;
            e->complete = true;
            const std::string name = e->animation;
            owner_.onComplete.Raise(name);
            if (!self) return;
            continue;
        }
        e->time += dt;
        for (int passes = 0; e->time + kTimeSlack >= e->duration; ++passes) {
            e->time = std::max(0.0, e->time - e->duration);
            if (passes == kMaxPassesPerStep) e->time = std::fmod(e->time, e->duration);
            const std::string name = e->animation;
            owner_.onComplete.Raise(name);
            if (!self) return;
            e = same();
            if (!e) break;
        }
    }
}

// ---------------------------------------------------------------- graphic

SkeletonGraphic::SkeletonGraphic(const SkeletonGraphic& other)
    : Cloneable<SkeletonGraphic>(other), durations_(other.durations_) {}

void SkeletonGraphic::SetAnimationDuration(std::string name, double seconds) {
    durations_.insert_or_assign(std::move(name), std::max(0.0, seconds));
    recentDurations_.Clear();
}

double SkeletonGraphic::AnimationDuration(std::string_view name) {
    if (const double* recent = recentDurations_.Find(name)) return *recent;
    if (auto it = durations_.find(name); it != durations_.end()) {
        recentDurations_.Keep(it->first, it->second);
        return it->second;
    }
    if (reported_.emplace(name).second)
        log::Warning(fmt::format("skeleton on {} has no animation \"{}\"; it lasts 0 s. Add its length to the "
                                 "skeleton's animations",
                                 gameObject().Path(), name));
    return 0;
}

void SkeletonGraphic::OnEnable() {
    hook_ = GetEngine().AddPhaseHook(FramePhase::Late, [self = Weak<SkeletonGraphic>(this)](double dt) {
        if (auto* g = self.Get()) g->state_.Update(dt);
    });
}

void SkeletonGraphic::OnDisable() {
    if (hook_) GetEngine().RemovePhaseHook(hook_);
    hook_ = 0;
}

}  // namespace engine
