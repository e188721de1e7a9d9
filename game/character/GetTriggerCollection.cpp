/*
 * Handles the touch of a collectable: it reports the pickup to the scrub counter, plays a sound,
 * hides the object and then optionally destroys it and makes a particle. The managers are
 * independent of each other, so the object vanishes even when none of them exists.
 */
#include "game/character/GetTriggerCollection.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "game/core/SoundManager.h"
#include "game/world/ScrubManager.h"

namespace game {

KV_ENUM(game::GetTriggerCollection::GType, "Scrub");
KV_REGISTER_COMPONENT(GetTriggerCollection);

void GetTriggerCollection::Reflect(engine::Reflector<GetTriggerCollection>& r) {
    using G = GetTriggerCollection;
    r.field("gtype", &G::gtype)
        .field("DoDestroy", &G::DoDestroy)
        .field("MakeParticleOnDestroy", &G::MakeParticleOnDestroy)
        .field("ptype", &G::ptype);
}

void GetTriggerCollection::OnTriggerEnter(engine::Collider& other) {
    // The tag is tested on the touching collider itself, not on its rigidbody's object, so a
    // differently tagged child collider of the player does not collect.
    if (other.isTrigger || !other.CompareTag("Player") || gtype != GType::Scrub) return;
    if (ScrubManager* scrubs = ScrubManager::Instance()) scrubs->AddScrub();
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySe("itemgd");
    gameObject().SetActive(false);
    if (DoDestroy) engine::Destroy(&gameObject());
    if (MakeParticleOnDestroy)
        if (ParticleManager* particles = ParticleManager::Instance())
            particles->MakeParticle(&gameObject(), ptype, true);
}

}  // namespace game
