/*
 * Registers the set component and exposes its one reference to reflection.
 */
#include "game/npc/GotoSchoolAIset.h"

namespace game {

KV_REGISTER_COMPONENT(GotoSchoolAIset);

void GotoSchoolAIset::Reflect(engine::Reflector<GotoSchoolAIset>& r) {
    r.field("GotoSchoolAI", &GotoSchoolAIset::GotoSchoolAI);
}

}  // namespace game
