#include "engine/engine.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <exception>

#include <fmt/format.h>

#include "engine/log.h"
#include "engine/static_state.h"

namespace engine {
namespace {
Engine* gCurrent = nullptr;
double gRoutineNow = 0;
long long gRoutineFrame = 0;
}  // namespace

double RoutineClock::Now() { return gRoutineNow; }
long long RoutineClock::Frame() { return gRoutineFrame; }

Engine::Engine(EngineConfig config)
    : config_(std::move(config)), scenes_(*this), wallClock_(std::make_shared<SystemWallClock>()) {
    if (gCurrent) log::Warning("a second engine was created while another runs; the newest is current");
    gCurrent = this;
    gRoutineNow = 0;
    gRoutineFrame = 0;
}

Engine::~Engine() {
    tearingDown_ = true;
    scenes_.UnloadAll();
    for (auto& r : routines_) DestroyRoutine(r.handle);
    routines_.clear();
    invokes_.clear();
    for (auto& hooks : phaseHooks_) hooks.clear();
    ResetStaticState();
    if (gCurrent == this) gCurrent = nullptr;
}

Engine* Engine::Current() { return gCurrent; }

// ---------------------------------------------------------------- frames

void Engine::Frame(double deltaTime) {
    time_.deltaTime = deltaTime;
    time_.time += deltaTime;
    ++time_.frameCount;
    gRoutineNow = time_.time;
    gRoutineFrame = time_.frameCount;

    // 1. scene loads, creation and enable hooks
    scenes_.ProcessPending();
    FlushCreation();

    // 2. first-frame hooks
    for (std::size_t i = NextFlagged(0, components_.size(), kAwaitsStart); i < components_.size();
         i = NextFlagged(i + 1, components_.size(), kAwaitsStart)) {
        Component* c = components_[i];
        if (c && c->enabledState_ && !c->started_ && !c->pendingDestroy_ && !c->gameObject_->pendingDestroy_) {
            c->started_ = true;
            SyncFrameFlags(*c);
            CallHook(*c, "Start", [c] { c->Start(); });
        }
    }

    // 3. input
    input_.Snapshot();
    RunPhase(FramePhase::Input, deltaTime);

    // 4. per-frame hooks; components created by a hook wait for the next frame
    const std::size_t count = components_.size();
    for (std::size_t i = NextFlagged(0, count, kUpdates); i < count; i = NextFlagged(i + 1, count, kUpdates)) {
        Component* c = components_[i];
        if (c && c->enabledState_ && c->started_ && !c->pendingDestroy_ && !c->gameObject_->pendingDestroy_) {
            CallHook(*c, "Update", [c] { c->Update(); });
            // The empty Update marks its component; the hook cannot have removed it then.
            if (components_[i] == c && c->noUpdate_) SyncFrameFlags(*c);
        }
    }

    // 5. routines, 6. delayed calls, 7. tweens and animators, 8. drawing, 9. end-of-frame routines
    StepRoutines(false);
    StepInvokes();
    RunPhase(FramePhase::Late, deltaTime);
    RunPhase(FramePhase::Draw, deltaTime);
    inEndOfFrameRoutines_ = true;
    StepRoutines(true);
    inEndOfFrameRoutines_ = false;

    // 10. removal
    ProcessDestroyQueue();
    Compact();

    // 11. the frame is over: what it left to settle or to write
    RunPhase(FramePhase::End, deltaTime);
}

void Engine::Advance(double seconds) {
    if (seconds <= 0) return;
    auto frames = static_cast<long long>(std::llround(seconds / kStepSeconds));
    if (frames < 1) frames = 1;
    for (long long i = 0; i < frames && !quitRequested_; ++i) Frame(kStepSeconds);
}

int Engine::AddPhaseHook(FramePhase phase, std::function<void(double)> hook) {
    int id = nextPhaseHookId_++;
    phaseHooks_[static_cast<std::size_t>(phase)].push_back(std::make_unique<PhaseHook>(PhaseHook{id, std::move(hook)}));
    return id;
}

// A hook that removes itself while it runs is only marked: its callable lives until it returns.
// Ids grow with every hook added and a list is only ever appended to or thinned, so each list is
// in the order of its ids: a removal looks the id up instead of reading every hook of the frame.
void Engine::RemovePhaseHook(int id) {
    for (auto& hooks : phaseHooks_) {
        auto it = std::lower_bound(hooks.begin(), hooks.end(), id, [](const auto& h, int key) { return h->id < key; });
        if (it == hooks.end() || (*it)->id != id || (*it)->removed) continue;
        PhaseHook& h = **it;
        h.removed = true;
        ++removedPhaseHooks_;
        if (&h != runningHook_) h.hook = nullptr;
        return;  // ids are never shared
    }
}

// Each hook lives on its own, so one that adds hooks leaves the running one in place: it is
// called where it stands, without a copy of its callable per frame.
void Engine::RunPhase(FramePhase phase, double dt) {
    auto& hooks = phaseHooks_[static_cast<std::size_t>(phase)];
    for (std::size_t i = 0; i < hooks.size(); ++i) {
        PhaseHook& h = *hooks[i];
        if (h.removed) continue;
        struct Running {
            PhaseHook*& slot;
            PhaseHook* outer;
            ~Running() { slot = outer; }
        } running{runningHook_, runningHook_};
        runningHook_ = &h;
        h.hook(dt);
    }
    if (removedPhaseHooks_ > 0 && !runningHook_) {
        for (auto& list : phaseHooks_) std::erase_if(list, [](const auto& h) { return h->removed; });
        removedPhaseHooks_ = 0;
    }
}

// ---------------------------------------------------------------- application

// Application hooks reach every active and enabled component, in creation order.
void Engine::BroadcastApplicationHook(const char* hook, const std::function<void(Component&)>& call) {
    for (std::size_t i = 0; i < components_.size(); ++i)
        if (Component* c = components_[i]; c && c->enabledState_) CallHook(*c, hook, [c, &call] { call(*c); });
}

void Engine::ApplicationPause(bool paused) {
    BroadcastApplicationHook("OnApplicationPause", [paused](Component& c) { c.OnApplicationPause(paused); });
    RunPhase(FramePhase::End, 0);
}

void Engine::ApplicationFocus(bool focused) {
    BroadcastApplicationHook("OnApplicationFocus", [focused](Component& c) { c.OnApplicationFocus(focused); });
    RunPhase(FramePhase::End, 0);
}

void Engine::ApplicationQuit() {
    quitRequested_ = true;
    BroadcastApplicationHook("OnApplicationQuit", [](Component& c) { c.OnApplicationQuit(); });
    RunPhase(FramePhase::End, 0);
}

// ---------------------------------------------------------------- hooks

void Engine::HookFailed(Component& c, const char* hook, const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        log::Error(fmt::format("{} of {} on {} failed: {}", hook, c.TypeName(), c.gameObject().Path(), e.what()));
    } catch (...) {
        log::Error(fmt::format("{} of {} on {} failed", hook, c.TypeName(), c.gameObject().Path()));
    }
}

void Engine::Register(Component& c) {
    c.serial_ = nextSerial_++;
    c.registryIndex_ = components_.size();
    components_.push_back(&c);
    for (auto& bits : frameBits_)
        if (bits.size() * 64 < components_.size()) bits.push_back(0);
    SyncFrameFlags(c);
}

void Engine::Unregister(Component& c) {
    if (c.registryIndex_ < components_.size() && components_[c.registryIndex_] == &c) {
        components_[c.registryIndex_] = nullptr;
        for (auto& bits : frameBits_) bits[c.registryIndex_ / 64] &= ~(std::uint64_t{1} << (c.registryIndex_ % 64));
        ++removedComponents_;
    }
}

// A word at a time: most components have nothing to do in a frame, so the walks stride over
// 64 of them at once instead of reading them one by one.
std::size_t Engine::NextFlagged(std::size_t from, std::size_t end, FrameSet set) const {
    if (from >= end) return end;
    const std::vector<std::uint64_t>& bits = frameBits_[set];
    std::size_t word = from / 64;
    std::uint64_t lanes = bits[word] & (~std::uint64_t{0} << (from % 64));
    const std::size_t lastWord = (end - 1) / 64;
    while (lanes == 0) {
        if (++word > lastWord) return end;
        lanes = bits[word];
    }
    return std::min(end, word * 64 + static_cast<std::size_t>(std::countr_zero(lanes)));
}

void Engine::SyncFrameFlags(const Component& c) {
    if (c.registryIndex_ >= components_.size() || components_[c.registryIndex_] != &c) return;
    const std::size_t word = c.registryIndex_ / 64;
    const std::uint64_t bit = std::uint64_t{1} << (c.registryIndex_ % 64);
    const auto put = [&](FrameSet set, bool on) {
        if (on) frameBits_[set][word] |= bit;
        else frameBits_[set][word] &= ~bit;
    };
    put(kAwaitsStart, c.enabledState_ && !c.started_);
    put(kUpdates, c.enabledState_ && c.started_ && !c.noUpdate_);
}

void Engine::OnAttached(Component& c) {
    Register(c);
    if (buildDepth_ > 0) {
        pendingCreation_.emplace_back(&c);
        return;
    }
    if (!c.gameObject_->ActiveInHierarchy()) return;
    CallAwake(c);
    if (c.enabled_) CallOnEnable(c);
}

void Engine::CallAwake(Component& c) {
    if (c.awoken_ || c.pendingDestroy_) return;
    c.awoken_ = true;
    CallHook(c, "Awake", [&c] { c.Awake(); });
}

void Engine::CallOnEnable(Component& c) {
    if (c.enabledState_ || c.pendingDestroy_) return;
    c.enabledState_ = true;
    SyncFrameFlags(c);
    CallHook(c, "OnEnable", [&c] { c.OnEnable(); });
}

void Engine::CallOnDisable(Component& c) {
    if (!c.enabledState_) return;
    c.enabledState_ = false;
    SyncFrameFlags(c);
    CallHook(c, "OnDisable", [&c] { c.OnDisable(); });
}

void Engine::FlushCreation() {
    while (!pendingCreation_.empty()) {
        auto batch = std::move(pendingCreation_);
        pendingCreation_.clear();
        for (auto& w : batch)
            if (Component* c = w.Get(); c && c->gameObject_->ActiveInHierarchy()) CallAwake(*c);
        for (auto& w : batch)
            if (Component* c = w.Get(); c && c->enabled_ && c->awoken_ && c->gameObject_->ActiveInHierarchy())
                CallOnEnable(*c);
    }
}

namespace {
void CollectTree(GameObject& root, std::vector<Weak<Component>>& out, bool activeOnly) {
    if (activeOnly && !root.ActiveSelf()) return;
    for (const auto& c : root.Components()) out.emplace_back(c.get());
    for (std::size_t i = 0; i < root.ChildCount(); ++i) CollectTree(*root.Child(i), out, activeOnly);
}
}  // namespace

// Parents before children, children in order, as a recursive walk would give, with a stack that
// keeps its storage: no hook runs during the walk, so one stack serves every switch.
void Engine::CollectPlaces(GameObject& root, std::vector<TreeEntry>& out, bool activeOnly) {
    std::vector<GameObject*>& pending = walkStack_;
    pending.clear();
    pending.push_back(&root);
    while (!pending.empty()) {
        GameObject* o = pending.back();
        pending.pop_back();
        if (activeOnly && o != &root && !o->activeSelf_) continue;
        for (const auto& c : o->components_) out.push_back({c.get(), c->registryIndex_});
        for (auto child = o->children_.rbegin(); child != o->children_.rend(); ++child) pending.push_back(child->get());
    }
}

Component* Engine::Live(const TreeEntry& entry) const {
    return entry.place < components_.size() && components_[entry.place] == entry.component ? entry.component
                                                                                            : nullptr;
}

// Borrows a list of treeLists_ for one switch; it is emptied (its storage kept) on return.
class Engine::TreeList {
public:
    explicit TreeList(Engine& engine) : engine_(engine) {
        if (engine.treeListsInUse_ == engine.treeLists_.size()) engine.treeLists_.emplace_back();
        list_ = &engine.treeLists_[engine.treeListsInUse_++];
    }
    ~TreeList() {
        list_->clear();
        --engine_.treeListsInUse_;
    }
    TreeList(const TreeList&) = delete;
    TreeList& operator=(const TreeList&) = delete;
    std::vector<TreeEntry>& operator*() { return *list_; }

private:
    Engine& engine_;
    std::vector<TreeEntry>* list_;
};

void Engine::Activated(GameObject& root) {
    TreeList list(*this);
    std::vector<TreeEntry>& comps = *list;
    CollectPlaces(root, comps, true);
    if (buildDepth_ > 0) {
        for (const TreeEntry& entry : comps) pendingCreation_.emplace_back(entry.component);
        return;
    }
    // A hook may switch objects off again, so whether an object is still on is asked before each
    // hook; a component with nothing left to run (awake already, enabled already) is passed
    // without asking, as most are when an object is switched on a second time. Every object
    // collected was on up to the root, so until a hook switches or moves an object, each is on
    // exactly when the root is: asked once, not once per component.
    const std::uint64_t switches = treeSwitches_;
    const bool rootOn = root.ActiveInHierarchy();
    const auto on = [&](const Component& c) {
        return treeSwitches_ == switches ? rootOn : c.gameObject_->ActiveInHierarchy();
    };
    for (const TreeEntry& entry : comps)
        if (Component* c = Live(entry); c && !c->awoken_ && !c->pendingDestroy_ && on(*c)) CallAwake(*c);
    for (const TreeEntry& entry : comps)
        if (Component* c = Live(entry); c && c->enabled_ && !c->enabledState_ && !c->pendingDestroy_ && on(*c))
            CallOnEnable(*c);
}

// Below an object that was off already, every component is disabled and runs no routine (both
// are ended when an object goes off, and neither starts on an object that is off): such parts are
// not walked. A delayed call may still be pending there, and it ends with the switch as before.
void Engine::Deactivated(GameObject& root) {
    TreeList list(*this);
    std::vector<TreeEntry>& comps = *list;
    CollectPlaces(root, comps, true);
    if (!invokes_.empty()) CancelInvokesUnderOff(root);
    for (const TreeEntry& entry : comps) {
        Component* c = Live(entry);
        // Disabled already, with nothing of its own to stop: most of a hidden tree is.
        if (!c || (!c->enabledState_ && !c->mayOwnRoutines_ && !c->mayOwnInvokes_)) continue;
        CallOnDisable(*c);
        StopOwned(*c, true);
    }
}

void Engine::CancelInvokesUnderOff(GameObject& root) {
    for (std::size_t i = 0; i < invokes_.size(); ++i) {
        if (invokes_[i].dead) continue;
        Component* owner = invokes_[i].owner;
        bool underOff = false;
        const GameObject* o = owner->gameObject_;
        for (; o && o != &root; o = o->parent_) underOff = underOff || !o->activeSelf_;
        if (o == &root && underOff) CancelInvokes(*owner, nullptr);
    }
}

void Engine::EnableComponent(Component& c) {
    if (!c.gameObject_->ActiveInHierarchy()) return;
    if (buildDepth_ > 0) {
        pendingCreation_.emplace_back(&c);
        return;
    }
    CallAwake(c);
    CallOnEnable(c);
}

void Engine::DisableComponent(Component& c) { CallOnDisable(c); }

void Engine::StopOwned(Component& c, bool invokesToo) {
    StopRoutines(c);
    if (invokesToo) CancelInvokes(c, nullptr);
}

// ---------------------------------------------------------------- destruction

void Engine::Destroy(GameObject& object) {
    if (object.pendingDestroy_) return;
    // From now on nothing below the object gets first-frame or per-frame hooks, and finds skip it.
    std::function<void(GameObject&)> mark = [&mark](GameObject& o) {
        o.pendingDestroy_ = true;
        for (const auto& child : o.children_) mark(*child);
    };
    mark(object);
    destroyQueue_.emplace_back(&object);
}

void Engine::Destroy(Component& component) {
    if (component.pendingDestroy_) return;
    component.pendingDestroy_ = true;  // no more hooks but the disable and destroy ones
    componentDestroyQueue_.emplace_back(&component);
}

void Engine::DestroyImmediate(GameObject& object) {
    DestroyTree(object);
    auto& siblings = object.SiblingList();
    std::erase_if(siblings, [&object](const auto& p) { return p.get() == &object; });
}

void Engine::DestroyTree(GameObject& root) {
    root.pendingDestroy_ = true;
    std::vector<Weak<Component>> comps;
    CollectTree(root, comps, false);
    for (auto& w : comps)
        if (Component* c = w.Get()) CallOnDisable(*c);
    for (auto& w : comps) {
        if (Component* c = w.Get()) {
            StopOwned(*c, true);
            if (c->awoken_ && !c->destroyed_) {
                c->destroyed_ = true;
                CallHook(*c, "OnDestroy", [c] { c->OnDestroy(); });
            }
            c->pendingDestroy_ = true;
            Unregister(*c);
        }
    }
}

void Engine::ProcessDestroyQueue() {
    while (!componentDestroyQueue_.empty() || !destroyQueue_.empty()) {
        auto comps = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (auto& w : comps) {
            Component* c = w.Get();
            if (!c) continue;
            CallOnDisable(*c);
            StopOwned(*c, true);
            if (c->awoken_ && !c->destroyed_) {
                c->destroyed_ = true;
                CallHook(*c, "OnDestroy", [c] { c->OnDestroy(); });
            }
            c->pendingDestroy_ = true;
            Unregister(*c);
            auto& list = c->gameObject_->components_;
            std::erase_if(list, [c](const auto& p) { return p.get() == c; });
        }
        auto objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& w : objects)
            if (GameObject* o = w.Get()) DestroyImmediate(*o);
    }
}

void Engine::Compact() {
    // Places move only here, and never under a walk of a subtree that holds them.
    if (removedComponents_ > 64 && removedComponents_ * 4 > components_.size() && treeListsInUse_ == 0) {
        std::erase(components_, nullptr);
        for (auto& bits : frameBits_) bits.assign((components_.size() + 63) / 64, 0);
        for (std::size_t i = 0; i < components_.size(); ++i) {
            components_[i]->registryIndex_ = i;
            SyncFrameFlags(*components_[i]);
        }
        removedComponents_ = 0;
    }
    for (auto& r : routines_)
        if (r.dead) DestroyRoutine(r.handle);
    std::erase_if(routines_, [](const RoutineEntry& r) { return r.dead; });
    std::erase_if(invokes_, [](const InvokeEntry& e) { return e.dead; });
}

GameObject& Engine::Instantiate(const GameObject& original, GameObject* parent) {
    BuildScope scope(*this);
    CloneMap map;
    std::vector<Component*> copies;
    std::function<void(const GameObject&, GameObject&)> copyTree = [&](const GameObject& from, GameObject& to) {
        map.Add(&from, &to);
        to.rect_ = from.rect_;
        to.activeSelf_ = from.activeSelf_;
        for (const auto& c : from.components_) {
            auto copy = c->Clone();
            if (!copy) {
                log::Warning(fmt::format("{} on {} cannot be cloned; the copy goes without it", c->TypeName(),
                                         from.Path()));
                continue;
            }
            map.Add(c.get(), copy.get());
            copies.push_back(&to.Attach(std::move(copy)));
        }
        for (const auto& child : from.children_) copyTree(*child, to.CreateChild(child->name_));
    };
    GameObject* made;
    if (parent) {
        made = &parent->CreateChild(original.name_);
    } else {
        Scene* scene = scenes_.ActiveScene();
        made = &(scene ? *scene : scenes_.Persistent()).CreateObject(original.name_);
    }
    copyTree(original, *made);
    for (Component* c : copies) CallHook(*c, "OnCloned", [c, &map] { c->OnCloned(map); });
    return *made;
}

GameObject* Engine::Find(std::string_view name) const {
    std::function<GameObject*(GameObject&)> walk = [&](GameObject& o) -> GameObject* {
        if (!o.ActiveSelf() || o.pendingDestroy_) return nullptr;
        if (o.name() == name) return &o;
        for (const auto& c : o.Children())
            if (auto* f = walk(*c)) return f;
        return nullptr;
    };
    for (const auto& scene : scenes_.LoadedScenes())
        for (const auto& root : scene->RootObjects())
            if (auto* f = walk(*root)) return f;
    if (scenes_.persistent_)
        for (const auto& root : scenes_.persistent_->RootObjects())
            if (auto* f = walk(*root)) return f;
    return nullptr;
}

std::size_t Engine::ObjectCount() const { return components_.size() - removedComponents_; }
std::size_t Engine::RoutineCount() const {
    return static_cast<std::size_t>(std::count_if(routines_.begin(), routines_.end(), [](auto& r) { return !r.dead; }));
}

// ---------------------------------------------------------------- routines

RoutineId Engine::StartRoutine(Component& owner, Routine routine) {
    if (!routine.Valid()) return {};
    if (!owner.gameObject_ || !owner.gameObject_->ActiveInHierarchy() || owner.pendingDestroy_) {
        log::Warning(fmt::format("a routine of {} on {} was not started: its object is inactive", owner.TypeName(),
                                 owner.gameObject_ ? owner.gameObject_->Path() : std::string("nothing")));
        return {};
    }
    long long id = nextRoutineId_++;
    auto handle = routine.Release();
    // Entries are erased only at the end of a frame, never while a routine runs: the new one keeps
    // its index however many routines its first steps start.
    const std::size_t index = routines_.size();
    routines_.push_back({id, &owner, handle});
    owner.mayOwnRoutines_ = true;
    if (ResumeChecked(handle)) routines_[index].dead = true;
    return {id};
}

// Stopped routines are only marked: one may be running right now (it stopped itself, or its object
// was deactivated from inside it). Their frames are freed at the end of the frame.
void Engine::StopRoutine(Component& owner, long long id) {
    for (auto& r : routines_)
        if (r.id == id && r.owner == &owner) r.dead = true;
}

void Engine::StopRoutines(Component& owner) {
    if (!owner.mayOwnRoutines_) return;
    for (auto& r : routines_)
        if (r.owner == &owner) r.dead = true;
    owner.mayOwnRoutines_ = false;
}

void Engine::DestroyRoutine(Routine::Handle h) {
    if (!h) return;
    if (auto child = h.promise().child) DestroyRoutine(child);
    h.destroy();
}

// Resumes a routine; returns true when it has finished (or failed).
bool Engine::ResumeChecked(Routine::Handle h) {
    h.promise().wait = WaitKind::None;
    h.resume();
    if (auto error = h.promise().error) {
        h.promise().error = nullptr;
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            log::Error(fmt::format("a routine failed: {}", e.what()));
        } catch (...) {
            log::Error("a routine failed");
        }
        return true;
    }
    return h.done();
}

bool Engine::StepRoutine(Routine::Handle h, bool endOfFrame) {
    auto& p = h.promise();
    if (p.wait == WaitKind::Child) {
        if (!StepRoutine(p.child, endOfFrame)) return false;
        DestroyRoutine(p.child);
        p.child = {};
        return ResumeChecked(h);
    }
    bool later = time_.frameCount > p.suspendedFrame;
    bool ready = false;
    switch (p.wait) {
        case WaitKind::None: ready = !endOfFrame; break;
        case WaitKind::NextFrame: ready = !endOfFrame && later; break;
        case WaitKind::Seconds: ready = !endOfFrame && later && time_.time + 1e-9 >= p.wakeAt; break;
        case WaitKind::EndOfFrame: ready = endOfFrame; break;
        case WaitKind::Until: ready = !endOfFrame && later && (!p.until || p.until()); break;
        case WaitKind::Child: break;
    }
    if (!ready) return false;
    return ResumeChecked(h);
}

void Engine::StepRoutines(bool endOfFrame) {
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (routines_[i].dead) continue;
        bool finished = StepRoutine(routines_[i].handle, endOfFrame);
        // The vector may have grown (the routine started others); index i still names this one.
        if (finished) routines_[i].dead = true;
    }
}

bool Routine::await_suspend(Handle parent) {
    auto child = Release();
    auto& p = parent.promise();
    p.child = child;
    p.wait = WaitKind::Child;
    child.resume();
    if (child.done()) {
        auto error = child.promise().error;
        child.destroy();
        p.child = {};
        p.wait = WaitKind::None;
        if (error) std::rethrow_exception(error);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- delayed calls

void Engine::AddInvoke(Component& owner, std::function<void()> fn, double delay, double interval, bool repeat,
                       std::string key) {
    invokes_.push_back({nextInvokeId_++, &owner, std::move(key), std::move(fn), time_.time + std::max(0.0, delay),
                        interval, repeat});
    owner.mayOwnInvokes_ = true;
}

void Engine::CancelInvokes(Component& owner, const std::string* key) {
    if (!owner.mayOwnInvokes_) return;
    for (auto& e : invokes_)
        if (e.owner == &owner && (!key || e.key == *key)) e.dead = true;
    if (!key) owner.mayOwnInvokes_ = false;
}

bool Engine::HasInvoke(const Component& owner, const std::string* key) const {
    if (!owner.mayOwnInvokes_) return false;
    return std::any_of(invokes_.begin(), invokes_.end(),
                       [&](const InvokeEntry& e) { return !e.dead && e.owner == &owner && (!key || e.key == *key); });
}

void Engine::StepInvokes() {
    const std::size_t count = invokes_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (invokes_[i].dead || invokes_[i].due > time_.time + 1e-9) continue;
        Component* owner = invokes_[i].owner;
        // The call may add delayed calls, which moves the list: it runs from a callable of its own.
        // A call made once is done with its entry, so its callable is moved out rather than copied.
        std::function<void()> fn;
        if (invokes_[i].repeat) {
            fn = invokes_[i].fn;
            double interval = invokes_[i].interval > 0 ? invokes_[i].interval : kStepSeconds;
            invokes_[i].due += interval;
            if (invokes_[i].due <= time_.time) invokes_[i].due = time_.time + interval;
        } else {
            fn = std::move(invokes_[i].fn);
            invokes_[i].dead = true;
        }
        CallHook(*owner, "a delayed call", fn);
    }
}

// ---------------------------------------------------------------- component side

Engine& Component::GetEngine() const { return gameObject_->GetEngine(); }
const std::string& Component::name() const { return gameObject_->name(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!gameObject_) return;
    if (enabled)
        GetEngine().EnableComponent(*this);
    else
        GetEngine().DisableComponent(*this);
}

void Component::Invoke(std::function<void()> fn, double delaySeconds, std::string key) {
    GetEngine().AddInvoke(*this, std::move(fn), delaySeconds, 0, false, std::move(key));
}

void Component::InvokeRepeating(std::function<void()> fn, double delaySeconds, double intervalSeconds,
                                std::string key) {
    GetEngine().AddInvoke(*this, std::move(fn), delaySeconds, intervalSeconds, true, std::move(key));
}

void Component::CancelInvoke() { GetEngine().CancelInvokes(*this, nullptr); }
void Component::CancelInvoke(const std::string& key) { GetEngine().CancelInvokes(*this, &key); }
bool Component::IsInvoking() const { return GetEngine().HasInvoke(*this, nullptr); }
bool Component::IsInvoking(const std::string& key) const { return GetEngine().HasInvoke(*this, &key); }

RoutineId Component::StartCoroutine(Routine routine) { return GetEngine().StartRoutine(*this, std::move(routine)); }
void Component::StopCoroutine(RoutineId id) {
    if (id) GetEngine().StopRoutine(*this, id.value);
}
void Component::StopAllCoroutines() { GetEngine().StopRoutines(*this); }

}  // namespace engine
