#pragma once
// The volume by the home-economics room on the second floor: its flag is on while the player's body is inside.
#include "game/core/SystemManager.h"
#include "game/world/AreaFlagTrigger.h"

namespace game {

class EnterAreaSchl2F1 : public AreaFlagTrigger {
    KV_COMPONENT(EnterAreaSchl2F1, AreaFlagTrigger)
public:
    EnterAreaSchl2F1() : AreaFlagTrigger("Player", &SystemManager::Visible_Kateika2F, "2F家庭科室付近") {}
    static void Reflect(engine::Reflector<EnterAreaSchl2F1>& r);
};

}  // namespace game
