/*
 * Hangs the object under a given transform and then lifts it by one fixed time step per physics
 * tick, in the parent's space, until it passes its ceiling and is destroyed.
 */
#include "game/world/EffectAnime.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/core/SoundManager.h"

namespace game {

KV_REGISTER_COMPONENT(EffectAnime);

void EffectAnime::Reflect(engine::Reflector<EffectAnime>& r) {
    r.field("spd", &EffectAnime::spd).field("MaxY", &EffectAnime::MaxY).field("frame", &EffectAnime::frame);
}

void EffectAnime::StartAnime(engine::Transform* trm) {
    transform().SetParent(trm, false);
    transform().setLocalPosition(engine::Vec3(0, -1, 0));
    // With no sound manager found, the effect still rises, only silently.
    if (SoundManager* sound = SoundManager::Found()) sound->PlaySe(kSound);
}

void EffectAnime::FixedUpdate() {
    engine::Vec3 at = transform().localPosition();
    at.y += spd * engine::Time::fixedDeltaTime();
    transform().setLocalPosition(at);
    // At the defaults, the climb from -1 to 10 at 2 units a second lasts about 5.5 seconds.
    if (at.y <= static_cast<float>(MaxY)) return;
    setEnabled(false);
    engine::Destroy(&gameObject());
}

}  // namespace game
