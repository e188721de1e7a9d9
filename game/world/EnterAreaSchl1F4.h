#pragma once
// The volume by the nurse's room on the first floor: its flag is on while the player's body is inside.
#include "game/core/SystemManager.h"
#include "game/world/AreaFlagTrigger.h"

namespace game {

class EnterAreaSchl1F4 : public AreaFlagTrigger {
    KV_COMPONENT(EnterAreaSchl1F4, AreaFlagTrigger)
public:
    EnterAreaSchl1F4() : AreaFlagTrigger("Player", &SystemManager::Visible_Hoken1F, "1F保健室付近") {}
    static void Reflect(engine::Reflector<EnterAreaSchl1F4>& r);
};

}  // namespace game
