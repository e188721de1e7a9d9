#pragma once
// Removes a one-shot effect once its particle system has finished.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class ParticleKiller : public engine::Component {
    KV_COMPONENT(ParticleKiller, engine::Component)
public:
    static void Reflect(engine::Reflector<ParticleKiller>& r);
    void Awake() override;

    engine::Ref<engine::ParticleSystem> ps;

private:
    engine::Routine WaitForEnd();
};

}  // namespace game
