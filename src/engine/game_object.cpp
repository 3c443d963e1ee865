/*
 * Keeps the tree of game objects consistent while nodes are switched, reordered, moved and
 * searched. A node is owned by one list, its parent's children or, without a parent, its scene's
 * roots, and parent_ is a plain pointer back up. Moving a node passes its owning pointer from list
 * to list, so its address stays the same. Switching and moving compare activity in the whole
 * hierarchy before and after, and call the engine once the tree is in its new state.
 */
#include "engine/game_object.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene.h"

namespace engine {

GameObject::GameObject(Engine& engine, Scene* scene, std::string name)
    : engine_(&engine), scene_(scene), name_(std::move(name)) {}

// Members go in reverse order of declaration, so the components are destroyed before the children.
GameObject::~GameObject() = default;

std::string GameObject::Path() const {
    return parent_ ? parent_->Path() + "/" + name_ : name_;
}

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Under an inactive ancestor the flag is stored but the engine is not told, since the
    // effective state stays inactive.
    bool parentActive = !parent_ || parent_->ActiveInHierarchy();
    activeSelf_ = active;
    ++engine_->treeSwitches_;
    if (!parentActive) return;
    if (active)
        engine_->Activated(*this);
    else
        engine_->Deactivated(*this);
}

std::vector<std::unique_ptr<GameObject>>& GameObject::SiblingList() {
    return parent_ ? parent_->children_ : scene_->roots_;
}

int GameObject::SiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    auto& list = SiblingList();
    int from = SiblingIndex();
    if (from < 0) return;
    // The index is the final position, counted after removal: in A B C D, moving A to 2 leaves B C
    // D and gives B C A D.
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    auto self = std::move(list[static_cast<std::size_t>(from)]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + index, std::move(self));
}

void GameObject::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(SiblingList().size()) - 1); }
void GameObject::SetAsFirstSibling() { SetSiblingIndex(0); }

bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (const GameObject* o = parent_; o; o = o->parent_)
        if (o == &ancestor) return true;
    return false;
}

void GameObject::SetParent(GameObject* parent) {
    if (parent == parent_) return;
    if (parent == this || (parent && parent->IsChildOf(*this))) {
        log::Error(fmt::format("{} cannot become a child of its own descendant", Path()));
        return;
    }
    // Both this and the sibling list depend on parent_, so they are read before it changes.
    bool wasActive = ActiveInHierarchy();
    auto& from = SiblingList();
    auto it = std::find_if(from.begin(), from.end(), [this](const auto& p) { return p.get() == this; });
    if (it == from.end()) return;
    auto self = std::move(*it);
    from.erase(it);
    parent_ = parent;
    ++engine_->treeSwitches_;
    if (parent) {
        std::function<void(GameObject&, Scene*)> setScene = [&](GameObject& o, Scene* s) {
            o.scene_ = s;
            for (auto& c : o.children_) setScene(*c, s);
        };
        // The whole subtree takes the new scene; a move to the roots keeps the current one.
        if (parent->scene_ != scene_) setScene(*this, parent->scene_);
        parent->children_.push_back(std::move(self));
    } else {
        scene_->roots_.push_back(std::move(self));
    }
    bool nowActive = ActiveInHierarchy();
    if (wasActive && !nowActive) engine_->Deactivated(*this);
    if (!wasActive && nowActive) engine_->Activated(*this);
}

GameObject& GameObject::CreateChild(std::string name) {
    auto child = std::make_unique<GameObject>(*engine_, scene_, std::move(name));
    child->parent_ = this;
    children_.push_back(std::move(child));
    return *children_.back();
}

// An empty path gives this object. For "a/b" the first round steps to "a" and leaves "b". Only the
// first live match per level is followed, so a second sibling "a" is not tried.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty() && at) {
        auto slash = path.find('/');
        auto part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& c : at->children_)
            if (c->name_ == part && !c->pendingDestroy_) {
                next = c.get();
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(at);
}

GameObject* GameObject::FindDeep(std::string_view name) const {
    for (const auto& c : children_) {
        // Skips the whole subtree of an object awaiting destruction.
        if (c->pendingDestroy_) continue;
        if (c->name_ == name) return c.get();
        if (auto* f = c->FindDeep(name)) return f;
    }
    return nullptr;
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
    Component& ref = *component;
    // The owner is set and the component stored before the engine hears of it.
    ref.gameObject_ = this;
    components_.push_back(std::move(component));
    engine_->OnAttached(ref);
    return ref;
}

}  // namespace engine
