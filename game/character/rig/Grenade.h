#pragma once
// A thrown object (grenade, ball): keeps who threw it and ends its life some seconds after the throw.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace game::PlayerRig {

class Grenade : public engine::Component {
    KV_COMPONENT(Grenade, engine::Component)
public:
    static void Reflect(engine::Reflector<Grenade>& r);

    float m_Lifespan = 5;  // seconds after the throw
    engine::Ref<engine::GameObject> m_Originator;

    // Velocity and torque are added as velocity changes, the torque relative to the body.
    void ApplyThrowForce(engine::GameObject* originator, const engine::Vec3& velocity, const engine::Vec3& torque);

private:
    void LifespanEnd();
};

}  // namespace game::PlayerRig
