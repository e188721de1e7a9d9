#pragma once
// The volume by the head teacher's office on the first floor: its flag is on while the player's body is inside.
#include "game/core/SystemManager.h"
#include "game/world/AreaFlagTrigger.h"

namespace game {

class EnterAreaSchl1F2 : public AreaFlagTrigger {
    KV_COMPONENT(EnterAreaSchl1F2, AreaFlagTrigger)
public:
    EnterAreaSchl1F2() : AreaFlagTrigger("Player", &SystemManager::Visible_Koutyou1F, "1F校長室付近") {}
    static void Reflect(engine::Reflector<EnterAreaSchl1F2>& r);
};

}  // namespace game
