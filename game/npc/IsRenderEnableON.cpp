/*
 * Switches the referenced rotator from the two visibility notices and does nothing when none is
 * linked. Until the first notice, this class leaves the rotator's state alone.
 */
#include "game/npc/IsRenderEnableON.h"

#include "game/world/AnimeRotate.h"

namespace game {

KV_REGISTER_COMPONENT(IsRenderEnableON);

void IsRenderEnableON::Reflect(engine::Reflector<IsRenderEnableON>& r) {
    r.field("mAnimeRotate", &IsRenderEnableON::mAnimeRotate);
}

void IsRenderEnableON::OnBecameVisible() {
    if (AnimeRotate* rotator = mAnimeRotate.get()) rotator->setEnabled(true);
}

void IsRenderEnableON::OnBecameInvisible() {
    if (AnimeRotate* rotator = mAnimeRotate.get()) rotator->setEnabled(false);
}

}  // namespace game
