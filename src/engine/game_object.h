// Game objects: named nodes of a scene's tree, with an own active flag, ordered children, a rect
// transform and components. Tree changes go through the engine so hooks run in its fixed order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"

namespace engine {

class Engine;
class Scene;

/// Placement of an object. UI elements place themselves on the canvas by anchors, pivot, size and
/// anchored position (y grows upwards); world-space objects (sprites, cameras) by local position.
struct RectTransform {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
    Vec3 localPosition{0, 0, 0};
    Vec3 localScale{1, 1, 1};
    float localRotation = 0;  // degrees about the axis out of the screen

    /// Stretches over the whole parent.
    void Stretch() {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        sizeDelta = {0, 0};
        anchoredPosition = {0, 0};
    }
};

class GameObject final : public Object {
public:
    GameObject(Engine& engine, Scene* scene, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    /// Slash-separated names from the scene root, for messages.
    std::string Path() const;

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    /// Activation runs creation and enable hooks at once; deactivation runs disable hooks and
    /// stops the routines and delayed calls of every component below.
    void SetActive(bool active);

    RectTransform& Rect() { return rect_; }
    const RectTransform& Rect() const { return rect_; }

    GameObject* Parent() const { return parent_; }
    Scene* GetScene() const { return scene_; }
    Engine& GetEngine() const { return *engine_; }

    std::size_t ChildCount() const { return children_.size(); }
    GameObject* Child(std::size_t index) const {
        return index < children_.size() ? children_[index].get() : nullptr;
    }
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return children_; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    /// Moves this object under another parent (nullptr: a root of its scene), at the end.
    void SetParent(GameObject* parent);
    bool IsChildOf(const GameObject& ancestor) const;

    /// Creates an empty child at the end of the children (active, no components).
    GameObject& CreateChild(std::string name);
    /// Finds a descendant by a slash-separated path of names relative to this object ("a/b").
    GameObject* Find(std::string_view path) const;
    /// Finds the first descendant with this name, depth first, active or not.
    GameObject* FindDeep(std::string_view name) const;

    template <class T, class... A>
    T& AddComponent(A&&... args) {
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }
    /// Attaches a component made elsewhere (a clone); hooks run as for AddComponent.
    Component& Attach(std::unique_ptr<Component> component);

    /// `component` as a T, or nullptr. A final type is told by an exact type test, which is much
    /// cheaper than a cast search through a class hierarchy. For any other T the answer of the
    /// search is kept per dynamic type (whether it is a T, and where its T part sits): a lookup
    /// that runs every frame asks each of its components' types once.
    template <class T>
    static T* As(Component* component) {
        const std::type_info* type = &typeid(*component);
        if constexpr (std::is_final_v<T>) {
            // The same record is the same type. Two records may still name one type (a type test
            // then compares their names), so a mismatch is told by the test once per dynamic type
            // and kept: most components a lookup meets are of another type.
            if (type == &typeid(T)) return static_cast<T*>(component);
            CastAnswer& answer = CastAnswers<T>()[CastSlot(type)];
            if (answer.type != type) answer = {type, *type == typeid(T) ? 0 : kNotA};
            return answer.offset == kNotA ? nullptr : static_cast<T*>(component);
        } else {
            CastAnswer& answer = CastAnswers<T>()[CastSlot(type)];
            if (answer.type != type) {
                T* cast = dynamic_cast<T*>(component);
                answer = {type, cast ? reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(component) : kNotA};
                return cast;
            }
            if (answer.offset == kNotA) return nullptr;
            return reinterpret_cast<T*>(reinterpret_cast<char*>(component) + answer.offset);
        }
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (c->pendingDestroy_) continue;
            if (auto* t = As<T>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        ForEachComponent<T>([&](T& t) { out.push_back(&t); });
        return out;
    }
    /// Calls `visit(component)` for each T on this object, without building a list.
    template <class T, class Visit>
    void ForEachComponent(Visit&& visit) const {
        for (const auto& c : components_)
            if (auto* t = As<T>(c.get()); t && !c->pendingDestroy_) visit(*t);
    }
    /// Searches this object, then its descendants depth first (inactive ones only if asked).
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (const auto& child : children_)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    /// Searches this object, then its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    bool PendingDestroy() const { return pendingDestroy_; }

private:
    friend class Engine;
    friend class Scene;
    friend class SceneManager;
    // What a cast of a component of one dynamic type to a T gave: the T part's distance from the
    // component, or kNotA. The layout of an object is fixed by its dynamic type, so one answer
    // holds for every object of that type. A table per T, one slot per type's hash.
    struct CastAnswer {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = 0;
    };
    static constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN;
    static constexpr std::size_t kCastAnswers = 64;
    static std::size_t CastSlot(const std::type_info* type) {
        static_assert(kCastAnswers == 64, "the slot takes the hash's top six bits");
        return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(type) * 0x9E3779B97F4A7C15ull) >> 58);
    }
    template <class T>
    static CastAnswer* CastAnswers() {
        static thread_local CastAnswer answers[kCastAnswers];
        return answers;
    }
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        ForEachComponent<T>([&](T& t) { out.push_back(&t); });
        for (const auto& child : children_) child->CollectInChildren(out, includeInactive);
    }
    std::vector<std::unique_ptr<GameObject>>& SiblingList();

    Engine* engine_;
    Scene* scene_;
    std::string name_;
    bool activeSelf_ = true;
    bool pendingDestroy_ = false;
    GameObject* parent_ = nullptr;
    RectTransform rect_;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
