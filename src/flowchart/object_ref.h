// A reference from story content to an object by name, resolved to a weak reference when the
// scene is built. The name is what content and saves hold; the target may be gone at any time.
#pragma once

#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/json_record.h"
#include "engine/object.h"

namespace flowchart {

struct ObjectRef {
    std::string name;                    // empty: no reference
    engine::Weak<engine::Object> target;  // empty until resolved, and again once destroyed

    ObjectRef() = default;
    explicit ObjectRef(std::string objectName) : name(std::move(objectName)) {}
    ObjectRef(std::string objectName, engine::Object* object) : name(std::move(objectName)), target(object) {}

    bool Empty() const { return name.empty(); }

    /// The target as T: the object itself when it is a T, else, for a game object, its first
    /// component of type T. Nullptr when unresolved, destroyed or of another kind.
    template <class T>
    T* Get() const {
        engine::Object* object = target.Get();
        if (!object) return nullptr;
        if (auto* same = dynamic_cast<T*>(object)) return same;
        if constexpr (std::is_base_of_v<engine::Component, T>) {
            if (auto* go = dynamic_cast<engine::GameObject*>(object)) return go->GetComponent<T>();
        }
        return nullptr;
    }
    engine::GameObject* GetGameObject() const {
        engine::Object* object = target.Get();
        if (auto* go = dynamic_cast<engine::GameObject*>(object)) return go;
        if (auto* c = dynamic_cast<engine::Component*>(object)) return &c->gameObject();
        return nullptr;
    }

    /// Two references are equal when they name the same object.
    friend bool operator==(const ObjectRef& a, const ObjectRef& b) { return a.name == b.name; }
};

}  // namespace flowchart

// In JSON a reference is the object's name, or null for none.
template <>
struct engine::json::Codec<flowchart::ObjectRef> {
    static nlohmann::ordered_json ToJson(const flowchart::ObjectRef& ref) {
        if (ref.name.empty()) return nullptr;
        return ref.name;
    }
    template <class Json>
    static bool FromJson(const Json& j, flowchart::ObjectRef& out, std::string& error) {
        if (j.is_null()) {
            out = {};
            return true;
        }
        if (!j.is_string()) {
            error = "expected an object name (string) or null";
            return false;
        }
        out = flowchart::ObjectRef(j.template get<std::string>());
        return true;
    }
};
