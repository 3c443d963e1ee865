// The engine: owns the scenes, the frame loop and its clocks, input, routines, delayed calls and
// the platform services. One frame runs in this fixed order:
//  1. pending scene loads and activations; creation hooks, then enable hooks, of new objects
//  2. first-frame hooks (Start) of components that have not had one
//  3. input snapshot, then the input-phase systems (the UI event system)
//  4. per-frame hooks (Update) of active components, in creation order
//  5. routines waiting for the next frame, for elapsed time or for a condition
//  6. delayed and repeated calls that are due
//  7. late-phase systems (tweens, animators; clip events fire here)
//  8. draw-phase systems (the front end draws)
//  9. routines waiting for the end of the frame
// 10. objects scheduled for removal are destroyed (disable hooks, then destroy hooks)
// 11. end-phase systems (what the frame left to settle or held for writing)
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/clock.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/routine.h"
#include "engine/scene.h"

namespace engine {

/// Time of the current frame, in seconds.
struct Time {
    double deltaTime = 0;
    double time = 0;  // sum of frame durations since the engine started
    long long frameCount = 0;
};

/// Hooks of a frame's stages: Input before the per-frame updates, Late after the routines and
/// delayed calls (animations step there), Draw after Late. End runs when the frame is over, after
/// its removals, and again after the application's pause, focus and quit hooks: what a system
/// left to settle once a frame, or holds back for one write, is done before the next frame and
/// before the process may stop.
enum class FramePhase { Input, Late, Draw, End };
inline constexpr std::size_t kFramePhaseCount = static_cast<std::size_t>(FramePhase::End) + 1;  // End stays last

struct EngineConfig {
    std::filesystem::path dataFolder;  // the persistent data folder of this run
    bool headless = true;
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    /// Destroys every object (disable and destroy hooks run) and resets all static state.
    ~Engine();

    /// The engine of this run, for the static accessors of single instances; nullptr when none.
    static Engine* Current();

    // ---- frames ----
    /// Runs one frame of `deltaTime` seconds.
    void Frame(double deltaTime);
    /// Runs as many 60 Hz frames as a real run would in `seconds` (at least one for seconds > 0).
    void Advance(double seconds);
    static constexpr double kStepSeconds = 1.0 / 60.0;
    const Time& GetTime() const { return time_; }

    /// Adds a system stepped in a phase of every frame; returns an id for RemovePhaseHook.
    int AddPhaseHook(FramePhase phase, std::function<void(double deltaTime)> hook);
    void RemovePhaseHook(int id);
    /// Whether the end-of-frame routines are stepping now: nothing of this frame is drawn after
    /// them, so what they change may be settled once, in the End phase.
    bool InEndOfFrameRoutines() const { return inEndOfFrameRoutines_; }

    // ---- application ----
    void ApplicationPause(bool paused);
    void ApplicationFocus(bool focused);
    /// Runs the quit hooks and marks the run as ending; front ends stop their loop.
    void ApplicationQuit();
    /// Asked by the game (a quit button): front ends call ApplicationQuit and stop.
    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

    // ---- objects ----
    SceneManager& Scenes() { return scenes_; }
    Input& GetInput() { return input_; }
    const EngineConfig& Config() const { return config_; }
    const std::filesystem::path& DataFolder() const { return config_.dataFolder; }

    /// Schedules an object (and everything below it) for removal at the end of the frame.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    /// Removes at once; only for code that owns the moment (teardown, tests).
    void DestroyImmediate(GameObject& object);

    /// Clones a template (its tree and components) under `parent`, or as a root of the active scene.
    GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);

    /// First active object with this name in any loaded scene.
    GameObject* Find(std::string_view name) const;
    /// Components of a type on active objects (or all objects), in creation order.
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : components_) {
            if (!c || c->pendingDestroy_) continue;
            if (!includeInactive && !c->gameObject_->ActiveInHierarchy()) continue;
            if (auto* t = GameObject::As<T>(c)) out.push_back(t);
        }
        return out;
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : components_) {
            if (!c || c->pendingDestroy_) continue;
            if (!includeInactive && !c->gameObject_->ActiveInHierarchy()) continue;
            if (auto* t = GameObject::As<T>(c)) return t;
        }
        return nullptr;
    }

    // ---- services ----
    /// Platform services (preferences, device, audio, analytics, fonts, wall clock...) by type.
    template <class T>
    void SetService(std::shared_ptr<T> service) {
        const std::size_t slot = ServiceSlot<T>();
        if (services_.size() <= slot) services_.resize(slot + 1);
        services_[slot] = std::move(service);
    }
    /// Asked by components every frame: a slot per type, no hashing.
    template <class T>
    T* Service() const {
        const std::size_t slot = ServiceSlot<T>();
        return slot < services_.size() ? static_cast<T*>(services_[slot].get()) : nullptr;
    }
    WallClock& Clock() const { return *wallClock_; }
    void SetWallClock(std::shared_ptr<WallClock> clock) { wallClock_ = std::move(clock); }

    /// While a scope lives, creation and enable hooks of new components wait; they run together
    /// (all creation hooks, then all enable hooks) when the outermost scope ends. Scene builders
    /// and cloning run inside one, so wiring can finish before any hook sees the objects.
    class BuildScope {
    public:
        explicit BuildScope(Engine& engine) : engine_(engine) { ++engine_.buildDepth_; }
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;
        ~BuildScope() {
            if (--engine_.buildDepth_ == 0) engine_.FlushCreation();
        }

    private:
        Engine& engine_;
    };

    std::size_t ObjectCount() const;
    std::size_t RoutineCount() const;

private:
    friend class Component;
    friend class GameObject;
    friend class SceneManager;
    friend class Scene;

    struct RoutineEntry {
        long long id;
        Component* owner;
        Routine::Handle handle;
        bool dead = false;
    };
    struct InvokeEntry {
        long long id;
        Component* owner;
        std::string key;
        std::function<void()> fn;
        double due;
        double interval;
        bool repeat;
        bool dead = false;
    };
    struct PhaseHook {
        int id;
        std::function<void(double)> hook;
        bool removed = false;
    };

    // component registry and hooks
    void Register(Component& c);
    void Unregister(Component& c);
    void OnAttached(Component& c);
    void FlushCreation();
    void Activated(GameObject& root);
    void Deactivated(GameObject& root);
    // Ends the delayed calls of components below `root` that sit under an object that was off.
    void CancelInvokesUnderOff(GameObject& root);
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void CallAwake(Component& c);
    void CallOnEnable(Component& c);
    void CallOnDisable(Component& c);
    // Runs one hook of `c`; a failure is logged with the hook and the object, and the frame goes on.
    template <class Call>
    void CallHook(Component& c, const char* hook, Call&& call) {
        try {
            call();
        } catch (...) {
            HookFailed(c, hook, std::current_exception());
        }
    }
    void HookFailed(Component& c, const char* hook, const std::exception_ptr& failure);
    void BroadcastApplicationHook(const char* hook, const std::function<void(Component&)>& call);
    void DestroyTree(GameObject& root);
    void StopOwned(Component& c, bool invokesToo);

    // routines and delayed calls
    RoutineId StartRoutine(Component& owner, Routine routine);
    void StopRoutine(Component& owner, long long id);
    void StopRoutines(Component& owner);
    void StepRoutines(bool endOfFrame);
    bool StepRoutine(Routine::Handle h, bool endOfFrame);
    bool ResumeChecked(Routine::Handle h);
    void DestroyRoutine(Routine::Handle h);
    void AddInvoke(Component& owner, std::function<void()> fn, double delay, double interval, bool repeat,
                   std::string key);
    void CancelInvokes(Component& owner, const std::string* key);
    bool HasInvoke(const Component& owner, const std::string* key) const;
    void StepInvokes();
    void RunPhase(FramePhase phase, double dt);
    void ProcessDestroyQueue();
    void Compact();

    EngineConfig config_;
    SceneManager scenes_;
    Input input_;
    Time time_;
    std::shared_ptr<WallClock> wallClock_;
    static std::size_t NextServiceSlot() {
        static std::atomic<std::size_t> next{0};
        return next++;
    }
    template <class T>
    static std::size_t ServiceSlot() {
        static const std::size_t slot = NextServiceSlot();
        return slot;
    }
    std::vector<std::shared_ptr<void>> services_;  // by ServiceSlot<T>()

    std::vector<Component*> components_;  // creation order; null where removed
    // Beside components_, one bit each in two sets: whether the first-frame or the per-frame walk
    // has anything to do with it. The walks read the sets in creation order, 64 components a
    // word, and touch a component only when its bit says so: most components have no per-frame
    // hook and started long ago.
    enum FrameSet : std::size_t { kAwaitsStart = 0, kUpdates = 1 };  // awaits: enabled, Start not yet
    // called; updates: enabled, started, Update not the empty one
    std::vector<std::uint64_t> frameBits_[2];
    void SyncFrameFlags(const Component& c);
    /// The first index in [from, end) whose bit is set in `set`, else `end`.
    std::size_t NextFlagged(std::size_t from, std::size_t end, FrameSet set) const;
    std::size_t removedComponents_ = 0;
    long long nextSerial_ = 1;
    std::vector<Weak<Component>> pendingCreation_;
    // A component met in a walk of a subtree, with its place in components_. A hook run during
    // the walk may destroy it; its place is then empty. Places move only when the registry is
    // compacted at the end of a frame, so the pair tells a live component without a weak reference.
    struct TreeEntry {
        Component* component;
        std::size_t place;
    };
    void CollectPlaces(GameObject& root, std::vector<TreeEntry>& out, bool activeOnly);
    Component* Live(const TreeEntry& entry) const;
    // Component lists of subtrees being switched on or off, kept for reuse: a hook may switch
    // objects itself, so each level of nesting has a list of its own (a deque keeps them put).
    std::deque<std::vector<TreeEntry>> treeLists_;
    std::vector<GameObject*> walkStack_;  // CollectPlaces' objects still to visit
    // Counts the objects switched on or off and moved to another parent: a walk that saw none
    // since it began knows which of its objects are on without asking each one.
    std::uint64_t treeSwitches_ = 0;
    std::size_t treeListsInUse_ = 0;
    class TreeList;
    int buildDepth_ = 0;
    std::vector<Weak<GameObject>> destroyQueue_;
    std::vector<Weak<Component>> componentDestroyQueue_;

    std::vector<RoutineEntry> routines_;
    long long nextRoutineId_ = 1;
    std::vector<InvokeEntry> invokes_;
    long long nextInvokeId_ = 1;
    // by FramePhase, in the order added
    std::vector<std::unique_ptr<PhaseHook>> phaseHooks_[kFramePhaseCount];
    PhaseHook* runningHook_ = nullptr;  // the phase hook being called, if any
    std::size_t removedPhaseHooks_ = 0;   // marked removed, not yet erased
    int nextPhaseHookId_ = 1;
    bool quitRequested_ = false;
    bool inEndOfFrameRoutines_ = false;
    bool tearingDown_ = false;
};

}  // namespace engine
