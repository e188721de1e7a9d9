#pragma once
// The base of the persistent services: one active component of type T, found on first use through
// the engine's type index and initialised then. T is the deriving component type itself.
//
// A deriving type declares KV_COMPONENT(T, SingletonComponent<T>); its reflected base is
// ComponentWithInit. When it overrides Awake it calls SingletonComponent<T>::Awake() first.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/core/ComponentWithInit.h"

namespace game {

template <typename T>
class SingletonComponent : public ComponentWithInit {
public:
    // The one active T, or null (after an error line) when there is none.
    static T* Instance() {
        if (T* found = _instance.get()) return found;
        if (!engine::Engine::Exists()) return nullptr;
        T* found = engine::Engine::Get().FindObjectOfType<T>();
        if (!found) {
            engine::LogError("{} is nothing", T::StaticType().name());
            return nullptr;
        }
        _instance = engine::Ref<T>(found);
        found->InitIfNeeded();
        return found;
    }

    // The T that woke up (or was found) before, or null, without a search or an error line: for paths
    // that run often and do without it.
    static T* Found() { return _instance.get(); }

    // Reports a second copy; the deriving type decides whether to remove it.
    void Awake() override {
        if (Instance() != static_cast<const ComponentWithInit*>(this))
            engine::LogError("{} is duplicated", T::StaticType().name());
    }

    // True when this component is the one the singleton resolves to.
    bool isInstance() { return Instance() == static_cast<const ComponentWithInit*>(this); }

protected:
    static inline engine::Ref<T> _instance;
};

}  // namespace game
