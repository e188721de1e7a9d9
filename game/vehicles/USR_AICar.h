#pragma once
// The road-traffic driver of a car. The traffic work completes its driving along the waypoints;
// the player's driving switches it off and back on.
#include "engine/core/Component.h"

namespace game {

class USR_AICar : public engine::Component {
    KV_COMPONENT(USR_AICar, engine::Component)
public:
    static void Reflect(engine::Reflector<USR_AICar>& r);

    float maxFullSpeed = 50;  // km/h

    // The car's speed limit back to its full speed.
    void ResetSpeed();
};

}  // namespace game
