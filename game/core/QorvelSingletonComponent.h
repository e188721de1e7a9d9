#pragma once
// A singleton base that makes its object on demand: the first use creates a persistent object named
// after T and adds a T to it. T is the deriving component type itself.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/core/ComponentWithInit.h"

namespace game {

template <typename T>
class QorvelSingletonComponent : public ComponentWithInit {
public:
    static T* Instance() {
        if (T* found = _instance.get()) return found;
        if (!engine::Engine::Exists()) return nullptr;
        const std::string& typeName = T::StaticType().name();
        engine::Engine& e = engine::Engine::Get();
        engine::GameObject* go = e.CreateGameObject(typeName);
        T* made = go ? go->AddComponent<T>() : nullptr;
        if (!made) {
            engine::LogError("{} is nothing", typeName);
            return nullptr;
        }
        e.DontDestroyOnLoad(*go);
        _instance = engine::Ref<T>(made);
        return made;
    }

protected:
    static inline engine::Ref<T> _instance;
};

}  // namespace game
