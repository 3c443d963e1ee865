// The base of everything the engine owns and destroys, and weak references to it.
// A weak reference reads as empty once its object was destroyed: no dangling pointer is possible.
#pragma once

#include <memory>
#include <string>
#include <type_traits>

namespace engine {

class Object {
public:
    Object() = default;
    // A copy is a new object: it gets its own life, and weak references to the original stay with it.
    Object(const Object&) : life_(std::make_shared<char>(0)) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() = default;

    /// Token that expires when this object is destroyed; weak references watch it.
    std::weak_ptr<void> LifeToken() const { return life_; }

private:
    std::shared_ptr<void> life_ = std::make_shared<char>(0);
};

/// A reference that never dangles: `Get()` returns nullptr once the target was destroyed.
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(std::nullptr_t) {}
    Weak(T* target) : ptr_(target) {  // NOLINT(google-explicit-constructor): reads like a pointer
        if (target) token_ = static_cast<const Object*>(target)->LifeToken();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Weak(const Weak<U>& other) : ptr_(other.Get()), token_(other.Token()) {}  // NOLINT

    T* Get() const { return token_.expired() ? nullptr : ptr_; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const T* p) const { return Get() == p; }
    bool operator==(const Weak& o) const { return Get() == o.Get(); }
    void Reset() { *this = Weak(); }

    const std::weak_ptr<void>& Token() const { return token_; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<void> token_;
};

}  // namespace engine
