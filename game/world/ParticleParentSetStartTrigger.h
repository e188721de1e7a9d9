#pragma once
// An effect that starts where the player steps in: ParticleObj is put in the volume and played while
// the player is inside, and stops emitting (its child effects too) when the player leaves.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class ParticleParentSetStartTrigger : public engine::Component {
    KV_COMPONENT(ParticleParentSetStartTrigger, engine::Component)
public:
    static void Reflect(engine::Reflector<ParticleParentSetStartTrigger>& r);
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    engine::Ref<engine::GameObject> ParticleObj;
};

}  // namespace game
