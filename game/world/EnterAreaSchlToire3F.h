#pragma once
// The volume by the third-floor toilets: its flag is on while the player's body is inside.
#include "game/core/SystemManager.h"
#include "game/world/AreaFlagTrigger.h"

namespace game {

class EnterAreaSchlToire3F : public AreaFlagTrigger {
    KV_COMPONENT(EnterAreaSchlToire3F, AreaFlagTrigger)
public:
    EnterAreaSchlToire3F() : AreaFlagTrigger("Player", &SystemManager::Visible_SchlToire3F, "3Fトイレ付近") {}
    static void Reflect(engine::Reflector<EnterAreaSchlToire3F>& r);
};

}  // namespace game
