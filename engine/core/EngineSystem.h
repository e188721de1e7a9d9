#pragma once
// A platform module's place in the frame. The engine makes one of each registered system and
// calls its hooks at fixed points of the frame (see Engine::Step), in the order below within every
// hook, never in link order.
#include <memory>
#include <typeindex>

namespace engine {

class Scene;

// Each system's place within a hook, lower first; no two systems share one.
//  - input, host, audio: the frame begins with the input snapshot, then the host's messages (which
//    may read input), then the sound settings;
//  - physics before animation in the fixed step: bodies move, then animators in physics mode advance
//    and raise their events;
//  - navigation before animation after Update: agents move, then the animators that follow them;
//  - navigation before render when a scene loads (the nav mesh is built before visibility starts);
//  - the game's own systems (the event hub, the object pool) last.
enum SystemOrder : int {
    kOrderInput = -100,
    kOrderHost = -90,
    kOrderAudio = -50,
    kOrderPhysics = 0,
    kOrderNav = 10,
    kOrderRender = 20,
    kOrderAnim = 30,
    kOrderEventHub = 100,
    kOrderObjectPool = 110,
};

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
    // The system's place within each hook (see SystemOrder).
    virtual int order() const = 0;
};

using SystemFactory = std::unique_ptr<EngineSystem> (*)();
bool RegisterSystemFactory(std::type_index type, SystemFactory factory);

#define KV_REGISTER_SYSTEM(T)                                                                   \
    [[maybe_unused]] static const bool kv_system_registered_##T = ::engine::RegisterSystemFactory( \
        std::type_index(typeid(T)), []() -> std::unique_ptr<::engine::EngineSystem> { return std::make_unique<T>(); })

}  // namespace engine
