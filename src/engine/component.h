// Components: behaviour attached to a game object, called by the engine through lifecycle hooks.
// Hook order is fixed by the engine (see engine.h); a component overrides only what it needs.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/object.h"
#include "engine/routine.h"

namespace engine {

class Engine;
class GameObject;
class Object;

/// While a template is cloned, maps each original object to its copy, so that a component can
/// point its references inside the template at the matching parts of the clone.
class CloneMap {
public:
    void Add(const Object* original, Object* copy) { map_[original] = copy; }
    template <class T>
    void Remap(Weak<T>& ref) const {
        if (auto* target = ref.Get()) {
            auto it = map_.find(static_cast<const Object*>(target));
            if (it != map_.end()) ref = Weak<T>(dynamic_cast<T*>(it->second));
        }
    }
    template <class T>
    void Remap(T*& ref) const {
        if (!ref) return;
        auto it = map_.find(static_cast<const Object*>(ref));
        if (it != map_.end()) ref = dynamic_cast<T*>(it->second);
    }

private:
    std::unordered_map<const Object*, Object*> map_;
};

/// Identifies a running routine of a component; 0 is none.
struct RoutineId {
    long long value = 0;
    explicit operator bool() const { return value != 0; }
};

class Component : public Object {
public:
    Component() = default;
    // A copied component belongs to no object until the engine attaches it.
    Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    GameObject& gameObject() const { return *gameObject_; }
    Engine& GetEngine() const;
    const std::string& name() const;

    bool Enabled() const { return enabled_; }
    /// Enabling an active component calls OnEnable at once; disabling calls OnDisable.
    /// Disabling keeps the component's delayed calls; deactivating its object stops them.
    void SetEnabled(bool enabled);
    /// True while the component is enabled and its object is active in the hierarchy.
    bool IsActiveAndEnabled() const { return enabledState_; }

    /// Delayed and repeated calls, cancelled per component (optionally by key).
    void Invoke(std::function<void()> fn, double delaySeconds, std::string key = {});
    void InvokeRepeating(std::function<void()> fn, double delaySeconds, double intervalSeconds,
                         std::string key = {});
    void CancelInvoke();
    void CancelInvoke(const std::string& key);
    bool IsInvoking() const;
    bool IsInvoking(const std::string& key) const;

    /// Runs the routine at once up to its first wait; the engine resumes it afterwards.
    RoutineId StartCoroutine(Routine routine);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();

    /// Makes a copy for a cloned template; components that cannot be copied return nullptr.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }
    /// Called on the copy after the whole template was cloned.
    virtual void OnCloned(const CloneMap&) {}

    // Lifecycle hooks. Awake: once, when the object is first active. OnEnable/OnDisable: each time
    // the component becomes active and enabled or stops being so. Start: once, before the first
    // Update. Update: every frame. OnDestroy: once, when the component is removed.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    /// Every frame. The engine learns from the first call that a component keeps this empty one,
    /// and walks past it from then on.
    virtual void Update() { noUpdate_ = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    /// The name of the component's type for messages and tooling.
    virtual std::string TypeName() const { return "Component"; }

private:
    friend class Engine;
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledState_ = false;  // OnEnable called and OnDisable not yet
    bool destroyed_ = false;     // OnDestroy called
    bool pendingDestroy_ = false;
    bool noUpdate_ = false;      // its Update is this class's empty one
    // Whether the engine's lists may hold a live routine or delayed call of this component: set
    // when one is added, cleared when all of them are stopped. Stopping them all is then free for
    // the many components that never had one (every component below an object switched off).
    bool mayOwnRoutines_ = false;
    bool mayOwnInvokes_ = false;
    long long serial_ = 0;       // creation order
    std::size_t registryIndex_ = 0;
};

/// Gives a component a copying Clone(): `class Image : public Cloneable<Image> {...}`.
template <class Derived, class Base = Component>
class Cloneable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace engine
