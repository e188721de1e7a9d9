/*
 * Turns the clock and the player's position into one flag for the base class's ShowCharacters each
 * time CharacterBeginCheck is called.
 */
#include "game/world/GaAI_GotoPoints.h"

#include "game/core/SystemManager.h"

namespace game {

KV_REGISTER_COMPONENT(GaAI_GotoPoints);

void GaAI_GotoPoints::Reflect(engine::Reflector<GaAI_GotoPoints>& r) {
    r.method("CharacterBeginCheck", &GaAI_GotoPoints::CharacterBeginCheck);
}

void GaAI_GotoPoints::Awake() {
    instance = engine::Ref<GaAI_GotoPoints>(this);
}

void GaAI_GotoPoints::CharacterBeginCheck() {
    // The clock counts seconds from midnight, 55800 being 15.5 x 3600; at exactly 61200 the group
    // is already hidden.
    ShowCharacters(ClockIn(55800, 61200) && PlayerInside(-18.4f, 24, -1, -46.1f, 2.5f));
}

}  // namespace game
