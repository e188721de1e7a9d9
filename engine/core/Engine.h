#pragma once
// The engine: one per process (tests make one on the stack). It owns the scenes, the systems of the
// platform modules, the lifecycle of objects, the frame and the queues of routines and calls.
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/CallQueue.h"
#include "engine/core/Component.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/FloatMode.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

class CallQueue;
class RoutineScheduler;

struct EngineOptions {
    uint64_t seed = 1;
    // Empty: the assets folder of the source tree (or $KV_ASSETS).
    std::string assetRoot;
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Get() { return *current_; }
    static bool Exists() { return current_ != nullptr; }

    // Runs exactly one frame of the given real length (capped by Time::maximumDeltaTime).
    void Step(float frameSeconds);
    void StepFrames(int frames, float frameSeconds = 1.0f / 60.0f);

    SceneManager& scenes() { return *scenes_; }

    template <typename T>
    T* system() const {
        auto it = systemIndex_.find(std::type_index(typeid(T)));
        return it == systemIndex_.end() ? nullptr : static_cast<T*>(it->second);
    }

    // Objects. A new object lands in the active scene (or the given one) and runs its hooks at once.
    GameObject* CreateGameObject(std::string name, Scene* scene = nullptr);
    GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
    GameObject* Instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                            GameObject* parent = nullptr);
    // Deferred to the end of the frame (or after a delay on scaled time).
    void Destroy(GameObject* go, float delay = 0);
    void Destroy(Component* c, float delay = 0);
    void DontDestroyOnLoad(GameObject& go);

    // Lookups over live scenes, through indexes.
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        return static_cast<T*>(FindObjectOfType(T::StaticType(), includeInactive));
    }
    template <typename T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        const auto* list = componentsOfType(T::StaticType());
        if (!list) return;
        for (Component* c : *list)
            if (usable(c, includeInactive)) out.push_back(static_cast<T*>(c));
    }
    Component* FindObjectOfType(const ComponentType& type, bool includeInactive = false) const;
    GameObject* FindWithTag(std::string_view tag) const;
    void FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
    // By name, or by path "A/B/C" from a scene root; active objects only, as the game expects.
    GameObject* Find(std::string_view nameOrPath) const;
    // By path from a scene root, inactive objects too; persistent objects are found as well.
    GameObject* FindPath(std::string_view path) const;
    // Component lists by exact type or base type (creation order).
    const std::vector<Component*>* componentsOfType(const ComponentType& type) const;

    // Calls by name (see Component::Invoke and friends).
    CallQueue& calls() { return *calls_; }
    RoutineScheduler& routines() { return *routines_; }
    // Calls a method by name on a component. An unknown name or an argument that does not convert
    // is reported once per type and name with the caller (see NameErrors), and nothing is called.
    bool CallMethod(Component& c, std::string_view method, const Value& arg = {}, std::string_view caller = "call");
    // Calls a method already found, starting a routine it returns; false with the message (not
    // reported) when the argument does not convert.
    bool CallMethod(Component& c, const MethodInfo& method, const Value& arg, std::string& error);

    // Lifecycle entry points used by GameObject, Component and scene building.
    void OnObjectAttached(GameObject& go);
    void OnComponentAdded(Component& c);
    void ActivateHierarchy(GameObject& root);
    void DeactivateHierarchy(GameObject& root);
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void IndexName(GameObject& go, const std::string& oldName, const std::string& newName);
    void IndexTag(GameObject& go, const std::string& oldTag, const std::string& newTag);
    // Destroys every object of a scene now (scene unload); hooks run.
    void DestroySceneObjects(Scene& scene);
    void NotifySceneBuilt(Scene& scene);
    void NotifySceneLoaded(Scene& scene);
    void NotifySceneUnloading(Scene& scene);

    // Counts for tests and benchmarks.
    size_t pendingStarts() const { return startQueue_.size(); }
    size_t liveObjects() const { return liveObjects_; }

private:
    enum Phase { kFixed, kUpdate, kLate, kGui, kPhaseCount };
    struct Bucket {
        int order = 0;
        std::vector<Component*> items;
    };
    struct PhaseList {
        std::vector<Bucket> buckets;
        bool needsCompaction = false;
    };
    struct TimedDestroy {
        RefBase target;
        double at;
    };

    void runPendingStarts();
    void runPhase(Phase phase);
    void listComponent(Component& c);
    void compactPhases();
    void processDestroys();
    void processTimedDestroys();
    void destroyNow(GameObject& go);
    void destroyComponentNow(Component& c);
    void forgetQueuedDestroys(GameObject& go);
    void markDestroying(GameObject& go);
    void unindex(GameObject& go);
    void unindexComponent(Component& c);
    bool usable(const Component* c, bool includeInactive) const;
    void awakeAndEnable(GameObject& go);
    void callOnEnable(Component& c);
    void callOnDisable(Component& c);

    static inline Engine* current_ = nullptr;

    // First, so the frames' float mode holds from the first system made to the last one gone.
    ScopedFlushDenormals floatMode_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<CallQueue> calls_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::unordered_map<std::type_index, EngineSystem*> systemIndex_;

    PhaseList phases_[kPhaseCount];
    std::vector<RefBase> startQueue_;
    std::vector<RefBase> startBatch_;
    // Child handles of ActivateHierarchy, a stack shared by its recursion.
    std::vector<RefBase> activationScratch_;
    std::vector<Object*> destroyQueue_;
    std::vector<Object*> destroyBatch_;
    std::vector<TimedDestroy> timedDestroys_;
    double accumulator_ = 0;
    size_t liveObjects_ = 0;

    std::unordered_map<uint32_t, std::vector<Component*>> byType_;
    std::unordered_map<std::string, std::vector<GameObject*>> byTag_;
    std::unordered_map<std::string, std::vector<GameObject*>> byName_;
};

// Short forms used across the game.
inline void Destroy(GameObject* go, float delay = 0) { Engine::Get().Destroy(go, delay); }
inline void Destroy(Component* c, float delay = 0) { Engine::Get().Destroy(c, delay); }
inline GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr) {
    return Engine::Get().Instantiate(original, parent);
}
template <typename T>
T* FindObjectOfType(bool includeInactive = false) {
    return Engine::Get().FindObjectOfType<T>(includeInactive);
}

}  // namespace engine
