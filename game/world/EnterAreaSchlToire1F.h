#pragma once
// The volume by the first-floor toilets: its flag is on while the player's body is inside.
#include "game/core/SystemManager.h"
#include "game/world/AreaFlagTrigger.h"

namespace game {

class EnterAreaSchlToire1F : public AreaFlagTrigger {
    KV_COMPONENT(EnterAreaSchlToire1F, AreaFlagTrigger)
public:
    EnterAreaSchlToire1F() : AreaFlagTrigger("Player", &SystemManager::Visible_SchlToire1F, "1Fトイレ付近") {}
    static void Reflect(engine::Reflector<EnterAreaSchlToire1F>& r);
};

}  // namespace game
