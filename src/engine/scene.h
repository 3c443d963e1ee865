// Scenes: named trees of objects made by registered builder functions, and the scene manager that
// loads them at once or asynchronously (activation held back, progress waiting at 0.9).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/game_object.h"

namespace engine {

class Engine;

class Scene {
public:
    Scene(Engine& engine, std::string name, int buildIndex);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    int BuildIndex() const { return buildIndex_; }
    Engine& GetEngine() const { return *engine_; }

    /// Creates an active root object with no components.
    GameObject& CreateObject(std::string name);
    const std::vector<std::unique_ptr<GameObject>>& RootObjects() const { return roots_; }
    /// First object with this name anywhere in the scene, active or not, depth first.
    GameObject* FindDeep(std::string_view name) const;
    /// Object at a slash-separated path from a root ("Canvas/Popup/Button").
    GameObject* Find(std::string_view path) const;

private:
    friend class Engine;
    friend class GameObject;
    friend class SceneManager;
    Engine* engine_;
    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

enum class LoadSceneMode { Single, Additive };

/// Progress of an asynchronous scene load. Progress rises to 0.9 while loading and waits there
/// until activation is allowed; activation makes it 1 and done.
class AsyncOperation {
public:
    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }
    bool AllowSceneActivation() const { return allowActivation_; }
    void SetAllowSceneActivation(bool allow) { allowActivation_ = allow; }
    const std::string& SceneName() const { return sceneName_; }
    Event<> completed;  // raised once, after the scene was activated

private:
    friend class SceneManager;
    std::string sceneName_;
    LoadSceneMode mode_ = LoadSceneMode::Single;
    float progress_ = 0;
    bool allowActivation_ = true;
    bool done_ = false;
};

using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
public:
    explicit SceneManager(Engine& engine) : engine_(engine) {}

    /// Registers a builder that fills an empty scene with its objects.
    void Register(const std::string& name, SceneBuilder builder);
    bool IsRegistered(const std::string& name) const { return builders_.count(name) != 0; }
    /// The build list: index 0 is the scene the game starts with.
    void SetBuildList(std::vector<std::string> names) { buildList_ = std::move(names); }
    const std::vector<std::string>& BuildList() const { return buildList_; }
    int BuildIndexOf(const std::string& name) const;

    /// Replaces the loaded scenes (Single) or adds one (Additive) at the start of the next frame.
    /// Returns false, with an error line, for a scene that is not registered.
    bool LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    bool LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    /// Loads over a few frames; returns nullptr (with an error line) for an unknown scene.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                    LoadSceneMode mode = LoadSceneMode::Single);
    /// Unloads an additive scene at the start of the next frame.
    void UnloadScene(const std::string& name);

    Scene* ActiveScene() const;
    std::string ActiveSceneName() const;
    const std::vector<std::unique_ptr<Scene>>& LoadedScenes() const { return scenes_; }
    Scene* GetScene(const std::string& name) const;
    /// The scene that keeps objects across loads.
    Scene& Persistent();
    /// Keeps a root object (and its children) alive across scene loads.
    void DontDestroyOnLoad(GameObject& object);

    /// Raised after a scene was built and its objects had their creation and enable hooks.
    Event<Scene&, LoadSceneMode> sceneLoaded;

    // Engine side: run pending loads at the start of a frame; tear everything down.
    void ProcessPending();
    void UnloadAll();

private:
    friend class Engine;
    struct Pending {
        std::string name;
        LoadSceneMode mode;
        std::shared_ptr<AsyncOperation> op;  // null for a load at once
        bool unload = false;
    };
    void Activate(const std::string& name, LoadSceneMode mode);
    void Unload(Scene& scene);

    Engine& engine_;
    std::map<std::string, SceneBuilder> builders_;
    std::vector<std::string> buildList_;
    std::vector<std::unique_ptr<Scene>> scenes_;  // loaded scenes; the first is the active one
    std::unique_ptr<Scene> persistent_;
    std::vector<Pending> pending_;
};

}  // namespace engine
