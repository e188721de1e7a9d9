#pragma once
// What a projectile or thrown object does where it lands: it explodes (an explosion from the pool),
// or raises its damage event on the hit object, or hurts the hit body's health, or pushes a loose
// body. The bomb and the car's attack volume build on it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {
class Collider;
}

namespace game {

class DestructableS : public engine::Component {
    KV_COMPONENT(DestructableS, engine::Component)
public:
    static void Reflect(engine::Reflector<DestructableS>& r);

    std::string m_ParentItemType;
    float m_DamageAmount = 50;
    float m_ImpactForce = 5;
    std::string m_DamageEvent;
    engine::Ref<engine::GameObject> m_Explosion;  // template taken from the pool (else one below this)
    engine::Ref<engine::GameObject> m_DefaultDecal;
    engine::Ref<engine::GameObject> m_DefaultDust;
    engine::Ref<engine::GameObject> m_Originator;  // who threw or fired it
    // State.
    int m_Collisions = 0;
    engine::Ref<engine::GameObject> m_LastExplosion;

    // The landing at a point of the hit collider, moving along `forward`.
    virtual void Collide(engine::Collider& hit, const engine::Vec3& point, const engine::Vec3& normal,
                         const engine::Vec3& forward);
};

}  // namespace game
