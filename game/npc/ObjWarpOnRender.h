#pragma once
// On a prop of the kickboxing room: when it comes into view, the loose dumbbell goes back to the room.
#include "engine/core/Component.h"

namespace game {

class ObjWarpOnRender : public engine::Component {
    KV_COMPONENT(ObjWarpOnRender, engine::Component)
public:
    static void Reflect(engine::Reflector<ObjWarpOnRender>&) {}
    void OnBecameVisible() override;
};

}  // namespace game
