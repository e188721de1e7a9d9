#pragma once
// Runs the world manager's per-frame work inside the frame, for test worlds without the player's
// third-person camera (without it the manager keeps its own Update off). Header only: the type
// registers itself the first time a test adds one.
#include "engine/core/Component.h"
#include "game/core/SystemManager.h"

namespace kvtest {

class WorldDriver : public engine::Component {
    KV_COMPONENT(WorldDriver, engine::Component)
public:
    static void Reflect(engine::Reflector<WorldDriver>&) {}
    engine::Ref<game::SystemManager> world;
    void Update() override {
        if (game::SystemManager* sm = world.get()) sm->FrameStep();
    }
};

inline engine::ComponentType& WorldDriver::StaticType() {
    static engine::ComponentType& type = engine::ComponentType::Create<WorldDriver>("WorldDriver");
    return type;
}

}  // namespace kvtest
