#pragma once
// The volume by the second-floor toilets: its flag is on while the player's body is inside.
#include "game/core/SystemManager.h"
#include "game/world/AreaFlagTrigger.h"

namespace game {

class EnterAreaSchlToire2F : public AreaFlagTrigger {
    KV_COMPONENT(EnterAreaSchlToire2F, AreaFlagTrigger)
public:
    EnterAreaSchlToire2F() : AreaFlagTrigger("Player", &SystemManager::Visible_SchlToire2F, "2Fトイレ付近") {}
    static void Reflect(engine::Reflector<EnterAreaSchlToire2F>& r);
};

}  // namespace game
