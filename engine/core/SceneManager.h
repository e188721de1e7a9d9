#pragma once
// Scenes by name: synchronous loads (the scene is replaced at the end of the frame), asynchronous
// loads with held activation, the persistent scene for objects kept across loads.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

class GameObject;

class AsyncOperation {
public:
    // Reaches 0.9 when the scene is read, and waits there until activation is allowed, then 1.
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;
    const std::string& sceneName() const { return sceneName_; }
    bool failed() const { return failed_; }

private:
    friend class SceneManager;
    std::string sceneName_;
    float progress_ = 0;
    bool done_ = false;
    bool failed_ = false;
    bool additive_ = false;
    int stage_ = 0;
    Value content_;
    std::string file_;
};

enum class LoadSceneMode { Single, Additive };

class SceneManager {
public:
    SceneManager();
    ~SceneManager();

    // Requests a load at the end of this frame. Returns false (and logs) for an unknown scene.
    static bool LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static bool UnloadScene(std::string_view name);
    static Scene& GetActiveScene();
    static Scene* GetSceneByName(std::string_view name);
    static bool SetActiveScene(Scene& scene);
    static void DontDestroyOnLoad(GameObject& go);

    // Loads a scene now from JSON text (tests and tools); returns null with logged errors on bad text.
    Scene* LoadFromText(std::string_view text, std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    Scene* LoadNow(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    // The scene file registered under a name ("" when unknown).
    std::string FileOf(std::string_view name) const;
    void RegisterScene(std::string name, std::string file);

    Scene& active() { return *scenes_[activeIndex_]; }
    Scene& persistent() { return *persistent_; }
    Scene& templates() { return *templates_; }
    const std::vector<std::unique_ptr<Scene>>& loaded() const { return scenes_; }
    // Every live scene: the loaded ones and the persistent one.
    void LiveScenes(std::vector<Scene*>& out) const;

    std::vector<std::function<void(Scene&)>> sceneLoaded;

    // Frame end: pending loads and async progress.
    void ProcessPending();
    bool hasPendingLoad() const { return pending_.has_value(); }

    static SceneManager& Get();

private:
    struct Pending {
        std::string name;
        LoadSceneMode mode;
    };
    void readRegistry();
    Scene* finishLoad(std::string_view name, const std::string& file, const Value& content, LoadSceneMode mode);
    void unloadAllNormal();
    void unload(Scene& scene);
    Scene* makeScene(std::string name, Scene::Kind kind);

    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> templates_;
    size_t activeIndex_ = 0;
    int nextHandle_ = 1;
    std::optional<Pending> pending_;
    std::vector<std::shared_ptr<AsyncOperation>> async_;
    std::vector<std::pair<std::string, std::string>> registry_;
    bool registryRead_ = false;
};

}  // namespace engine
