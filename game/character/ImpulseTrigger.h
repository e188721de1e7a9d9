#pragma once
// The water-jet volume under a fire engine. The combat-volume work completes it; the world manager
// switches its object with the water-jet button.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace game {

class ImpulseTrigger : public engine::Component {
    KV_COMPONENT(ImpulseTrigger, engine::Component)
public:
    static void Reflect(engine::Reflector<ImpulseTrigger>& r);

    engine::Ref<engine::GameObject> Attacker;
    float DamageAmount = 0.01f;
    engine::Vec3 power{300, 300, 300};
    engine::Vec3 apos{0, 0, 0};
};

}  // namespace game
