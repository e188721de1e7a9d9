#pragma once
// A blast taken from the object pool: it hurts every body with health within its radius once, pushes
// loose bodies away, and goes back to the pool after its lifespan.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class Collider;
}

namespace game::PlayerRig {

class Explosion : public engine::Component {
    KV_COMPONENT(Explosion, engine::Component)
public:
    static void Reflect(engine::Reflector<Explosion>& r);

    float m_Radius = 5;
    float m_DamageAmount = 100;
    float m_ImpactForce = 20;
    float m_Lifespan = 2;
    // State.
    int m_Hits = 0;  // bodies hurt by the last blast

    void Explode(engine::GameObject* originator);

private:
    void ReturnToPool();

    std::array<engine::Ref<engine::Collider>, 32> overlap_{};
};

}  // namespace game::PlayerRig
