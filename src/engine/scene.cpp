/*
 * Keeps a tree of game objects per scene and runs scene changes in two steps. The load and unload
 * calls append a request to pending_; ProcessPending later works through that queue, and Activate
 * and Unload make the real change to scenes_. The first entry of scenes_ is the active scene,
 * while objects meant to outlive loads sit in a separate scene outside that list. A builder must
 * be registered before its scene is requested.
 */
#include "engine/scene.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/engine.h"
#include "engine/log.h"

namespace engine {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine_(&engine), name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() = default;

GameObject& Scene::CreateObject(std::string name) {
    roots_.push_back(std::make_unique<GameObject>(*engine_, this, std::move(name)));
    return *roots_.back();
}

GameObject* Scene::FindDeep(std::string_view name) const {
    for (const auto& r : roots_) {
        if (r->PendingDestroy()) continue;
        if (r->name() == name) return r.get();
        if (auto* f = r->FindDeep(name)) return f;
    }
    return nullptr;
}

GameObject* Scene::Find(std::string_view path) const {
    auto slash = path.find('/');
    auto first = path.substr(0, slash);
    for (const auto& r : roots_) {
        if (r->name() != first || r->PendingDestroy()) continue;
        if (slash == std::string_view::npos) return r.get();
        // For "Canvas/Popup/Button" the root must be named Canvas and gets "Popup/Button" to
        // resolve. A miss moves on to the next root, since several may share a name.
        if (auto* f = r->Find(path.substr(slash + 1))) return f;
    }
    return nullptr;
}

void SceneManager::Register(const std::string& name, SceneBuilder builder) { builders_[name] = std::move(builder); }

int SceneManager::BuildIndexOf(const std::string& name) const {
    auto it = std::find(buildList_.begin(), buildList_.end(), name);
    return it == buildList_.end() ? -1 : static_cast<int>(it - buildList_.begin());
}

bool SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    if (!IsRegistered(name)) {
        log::Error(fmt::format("Scene '{}' cannot be loaded: no scene of that name is registered", name));
        return false;
    }
    pending_.push_back({name, mode, nullptr});
    return true;
}

bool SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
        log::Error(fmt::format("Scene with build index {} cannot be loaded: the build list has {} scenes",
                               buildIndex, buildList_.size()));
        return false;
    }
    return LoadScene(buildList_[static_cast<std::size_t>(buildIndex)], mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    if (!IsRegistered(name)) {
        log::Error(fmt::format("Scene '{}' cannot be loaded: no scene of that name is registered", name));
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName_ = name;
    op->mode_ = mode;
    pending_.push_back({name, mode, op});
    return op;
}

// Nothing is checked here; when the request runs, a name that is not loaded or belongs to the
// active scene is ignored.
void SceneManager::UnloadScene(const std::string& name) { pending_.push_back({name, LoadSceneMode::Additive, nullptr, true}); }

Scene* SceneManager::ActiveScene() const { return scenes_.empty() ? nullptr : scenes_.front().get(); }

std::string SceneManager::ActiveSceneName() const {
    auto* s = ActiveScene();
    return s ? s->name() : std::string();
}

Scene* SceneManager::GetScene(const std::string& name) const {
    for (const auto& s : scenes_)
        if (s->name() == name) return s.get();
    return nullptr;
}

Scene& SceneManager::Persistent() {
    if (!persistent_) persistent_ = std::make_unique<Scene>(engine_, "DontDestroyOnLoad", -1);
    return *persistent_;
}

void SceneManager::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->Parent()) root = root->Parent();
    Scene* from = root->GetScene();
    Scene& to = Persistent();
    if (from == &to) return;
    auto& list = from->roots_;
    auto it = std::find_if(list.begin(), list.end(), [root](const auto& p) { return p.get() == root; });
    if (it == list.end()) return;
    // Ownership is taken out before the erase; erasing the slot while it still held the object
    // would destroy it.
    auto owned = std::move(*it);
    list.erase(it);
    // Each object keeps its own scene pointer, so the whole tree has to be updated, not just the
    // root.
    std::function<void(GameObject&)> move = [&](GameObject& o) {
        o.scene_ = &to;
        for (const auto& c : o.Children()) move(*c);
    };
    move(*owned);
    to.roots_.push_back(std::move(owned));
}

// Loading progress: three frames of loading to 0.9, where it waits until activation is allowed.
static constexpr float kLoadStep = 0.3f;

void SceneManager::ProcessPending() {
    if (pending_.empty()) return;
    // Builders and listeners run below may request more scenes. Those land in pending_ for the
    // next call, and the vector being looped over does not change.
    auto work = std::move(pending_);
    pending_.clear();
    for (auto& p : work) {
        if (p.unload) {
            if (Scene* s = GetScene(p.name); s && s != ActiveScene()) Unload(*s);
            continue;
        }
        if (!p.op) {
            Activate(p.name, p.mode);
            continue;
        }
        auto& op = *p.op;
        if (op.progress_ < 0.9f) {
            // Successive calls give 0.3, 0.6 and 0.9; the fourth activates if allowed.
            op.progress_ = std::min(0.9f, op.progress_ + kLoadStep);
            pending_.push_back(std::move(p));
        } else if (!op.allowActivation_) {
            pending_.push_back(std::move(p));
        } else {
            Activate(p.name, p.mode);
            // Set before completed is raised so its listeners see the finished state; sceneLoaded
            // listeners, called inside Activate, still see 0.9 and not done.
            op.progress_ = 1.0f;
            op.done_ = true;
            op.completed.Raise();
        }
    }
}

void SceneManager::Activate(const std::string& name, LoadSceneMode mode) {
    if (mode == LoadSceneMode::Single) {
        while (!scenes_.empty()) {
            Unload(*scenes_.back());
        }
    }
    auto it = builders_.find(name);
    if (it == builders_.end()) return;
    // Added before the builder runs, so GetScene already finds the scene while it is being filled.
    scenes_.push_back(std::make_unique<Scene>(engine_, name, BuildIndexOf(name)));
    Scene& scene = *scenes_.back();
    {
        Engine::BuildScope scope(engine_);
        try {
            it->second(scene);
        } catch (const std::exception& e) {
            // The scene stays loaded with whatever was built before the exception, and sceneLoaded
            // is still raised.
            log::Error(fmt::format("Scene '{}' could not be built: {}", name, e.what()));
        }
    }
    sceneLoaded.Raise(scene, mode);
}

// Relies on DestroyImmediate taking the root out of roots_, or the loop would not end. The scene
// itself is destroyed by the final erase, so the reference must not be used afterwards.
void SceneManager::Unload(Scene& scene) {
    while (!scene.roots_.empty()) engine_.DestroyImmediate(*scene.roots_.back());
    std::erase_if(scenes_, [&scene](const auto& s) { return s.get() == &scene; });
}

void SceneManager::UnloadAll() {
    while (!scenes_.empty()) Unload(*scenes_.back());
    if (persistent_) {
        while (!persistent_->roots_.empty()) engine_.DestroyImmediate(*persistent_->roots_.back());
        persistent_.reset();
    }
    // Cleared last, so requests made while objects were being destroyed are dropped too; an
    // asynchronous load still queued here never becomes done.
    pending_.clear();
}

}  // namespace engine
