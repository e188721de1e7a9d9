#pragma once
// Switches its object off as soon as it is created (props that are shown only when asked for).
#include "engine/core/Component.h"

namespace game {

class OnAwakeUnVisible : public engine::Component {
    KV_COMPONENT(OnAwakeUnVisible, engine::Component)
public:
    static void Reflect(engine::Reflector<OnAwakeUnVisible>&) {}
    void Awake() override;
};

}  // namespace game
