#pragma once
// A platform module's place in the frame. The engine makes one of each registered system and
// calls its hooks at fixed points of the frame (see Engine::Step).
#include <memory>
#include <typeindex>

namespace engine {

class Scene;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void OnFrameBegin() {}
    virtual void OnFixedStep(float /*dt*/) {}
    virtual void OnAfterUpdate() {}
    virtual void OnAfterLateUpdate() {}
    virtual void OnFrameEnd() {}
    // A scene file's objects exist with their fields set, before any of them wakes.
    virtual void OnSceneBuilt(Scene&) {}
    // The scene's objects are awake and enabled (their Start is still to come).
    virtual void OnSceneLoaded(Scene&) {}
    virtual void OnSceneUnloading(Scene&) {}
    // Lower runs first within a hook.
    virtual int order() const { return 0; }
};

using SystemFactory = std::unique_ptr<EngineSystem> (*)();
bool RegisterSystemFactory(std::type_index type, SystemFactory factory);

#define KV_REGISTER_SYSTEM(T)                                                                   \
    [[maybe_unused]] static const bool kv_system_registered_##T = ::engine::RegisterSystemFactory( \
        std::type_index(typeid(T)), []() -> std::unique_ptr<::engine::EngineSystem> { return std::make_unique<T>(); })

}  // namespace engine
