#pragma once
// The volume by the broadcasting room on the first floor: its flag is on while the player's body is inside.
#include "game/core/SystemManager.h"
#include "game/world/AreaFlagTrigger.h"

namespace game {

class EnterAreaSchl1F1 : public AreaFlagTrigger {
    KV_COMPONENT(EnterAreaSchl1F1, AreaFlagTrigger)
public:
    EnterAreaSchl1F1() : AreaFlagTrigger("Player", &SystemManager::Visible_Housou1F, "1F放送室付近") {}
    static void Reflect(engine::Reflector<EnterAreaSchl1F1>& r);
};

}  // namespace game
