#pragma once
// Takes an object out of the scene on its first frame (after every Awake and Start has seen it).
#include "engine/core/Component.h"

namespace game {

class OnUpdateUnVisible : public engine::Component {
    KV_COMPONENT(OnUpdateUnVisible, engine::Component)
public:
    static void Reflect(engine::Reflector<OnUpdateUnVisible>&) {}

    void Update() override;
};

}  // namespace game
