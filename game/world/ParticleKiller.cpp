/*
 * Awake looks up the particle system on its own object and starts a coroutine that polls it once a
 * frame, then destroys the object. Without a particle system no coroutine starts and the object
 * stays.
 */
#include "game/world/ParticleKiller.h"

#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"

namespace game {

KV_REGISTER_COMPONENT(ParticleKiller);

void ParticleKiller::Reflect(engine::Reflector<ParticleKiller>& r) {
    r.field("ps", &ParticleKiller::ps);
}

void ParticleKiller::Awake() {
    ps = engine::Ref<engine::ParticleSystem>(GetComponent<engine::ParticleSystem>());
    if (ps) StartCoroutine(WaitForEnd());
}

engine::Routine ParticleKiller::WaitForEnd() {
    for (;;) {
        co_await engine::NextFrame{};
        const engine::ParticleSystem* system = ps.get();
        // The reference is read again each frame, so a system that is gone also ends the wait.
        if (!system || !system->IsAlive()) break;
    }
    engine::Destroy(&gameObject());
}

}  // namespace game
