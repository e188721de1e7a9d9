#pragma once
// A collectable of the collect-ten event: the player's body that touches it counts one more, hears the
// pick-up sound and sees it vanish (destroyed, with a sparkle, unless authored otherwise).
#include "engine/core/Component.h"
#include "game/world/ParticleManager.h"

namespace engine {
class Collider;
}

namespace game {

class GetTriggerCollection : public engine::Component {
    KV_COMPONENT(GetTriggerCollection, engine::Component)
public:
    enum class GType { Scrub = 0 };

    static void Reflect(engine::Reflector<GetTriggerCollection>& r);

    void OnTriggerEnter(engine::Collider& other) override;

    GType gtype = GType::Scrub;
    bool DoDestroy = true;
    bool MakeParticleOnDestroy = true;
    ParticleManager::Ptype ptype = ParticleManager::Ptype::Charm;
};

}  // namespace game
