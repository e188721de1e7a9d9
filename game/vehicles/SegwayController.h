#pragma once
// The segway of the obstacle course. The vehicles work completes its drive; the riding ability
// switches it on and off and sets its rider.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class SegwayController : public engine::Component {
    KV_COMPONENT(SegwayController, engine::Component)
public:
    static void Reflect(engine::Reflector<SegwayController>& r);

    engine::Ref<engine::GameObject> RidingCharacter;
};

}  // namespace game
