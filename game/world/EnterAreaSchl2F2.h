#pragma once
// The volume by the science room on the second floor: its flag is on while the player's body is inside.
#include "game/core/SystemManager.h"
#include "game/world/AreaFlagTrigger.h"

namespace game {

class EnterAreaSchl2F2 : public AreaFlagTrigger {
    KV_COMPONENT(EnterAreaSchl2F2, AreaFlagTrigger)
public:
    EnterAreaSchl2F2() : AreaFlagTrigger("Player", &SystemManager::Visible_Rika2F, "2F理科室付近") {}
    static void Reflect(engine::Reflector<EnterAreaSchl2F2>& r);
};

}  // namespace game
