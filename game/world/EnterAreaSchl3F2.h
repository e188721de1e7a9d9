#pragma once
// The volume by the art room on the third floor: its flag is on while the player's body is inside.
#include "game/core/SystemManager.h"
#include "game/world/AreaFlagTrigger.h"

namespace game {

class EnterAreaSchl3F2 : public AreaFlagTrigger {
    KV_COMPONENT(EnterAreaSchl3F2, AreaFlagTrigger)
public:
    EnterAreaSchl3F2() : AreaFlagTrigger("Player", &SystemManager::Visible_Bijutu3F, "3階美術室付近") {}
    static void Reflect(engine::Reflector<EnterAreaSchl3F2>& r);
};

}  // namespace game
