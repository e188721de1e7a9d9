#pragma once
// The debug overlay: shown only while the sound service's logging is on.
#include "engine/core/Component.h"

namespace game {

class DebugDVisible : public engine::Component {
    KV_COMPONENT(DebugDVisible, engine::Component)
public:
    static void Reflect(engine::Reflector<DebugDVisible>& r);

    void Update() override;
};

}  // namespace game
