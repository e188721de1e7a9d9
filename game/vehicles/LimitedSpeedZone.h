#pragma once
// A trigger volume that caps the speed of the AI drivers inside it, in km/h. The AI car work reads
// the cap; the zone itself only hides its own renderer when it starts.
#include "engine/core/Component.h"

namespace game {

class LimitedSpeedZone : public engine::Component {
    KV_COMPONENT(LimitedSpeedZone, engine::Component)
public:
    static void Reflect(engine::Reflector<LimitedSpeedZone>& r);
    void Start() override;

    float maxSpeed = 100;
};

}  // namespace game
