#pragma once
// A marker reached through its static instance.
#include "engine/core/Component.h"

namespace game {

class GameManager : public engine::Component {
    KV_COMPONENT(GameManager, engine::Component)
public:
    static void Reflect(engine::Reflector<GameManager>& r);
    static GameManager* Instance() { return instance.get(); }
    void Awake() override { instance = engine::Ref<GameManager>(this); }

private:
    static inline engine::Ref<GameManager> instance;
};

}  // namespace game
