/*
 * Gives each showing one delayed hide, guarded by CanHide. OnEnable arms the flag and starts the
 * long timer, OnDisable starts the short one, and both end in HideInvoke.
 */
#include "game/world/ParticleRemoverOnActiveFalse.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace game {

KV_REGISTER_COMPONENT(ParticleRemoverOnActiveFalse);

void ParticleRemoverOnActiveFalse::Reflect(engine::Reflector<ParticleRemoverOnActiveFalse>& r) {
    r.field("CanHide", &ParticleRemoverOnActiveFalse::CanHide)
        .method("HideInvoke", &ParticleRemoverOnActiveFalse::HideInvoke);
}

void ParticleRemoverOnActiveFalse::OnEnable() {
    CanHide = true;
    Invoke(&ParticleRemoverOnActiveFalse::HideInvoke, kShownSeconds);
}

void ParticleRemoverOnActiveFalse::OnDisable() {
    Invoke(&ParticleRemoverOnActiveFalse::HideInvoke, kRescueSeconds);
}

void ParticleRemoverOnActiveFalse::OnDestroy() {
    CancelInvoke();
}

void ParticleRemoverOnActiveFalse::HideInvoke() {
    if (!CanHide) return;
    // Cleared before the switch off below, because that leads into OnDisable, which schedules
    // HideInvoke again.
    CanHide = false;
    if (!transform().parent()) return;
    transform().SetParent(nullptr, true);
    gameObject().SetActive(false);
}

}  // namespace game
