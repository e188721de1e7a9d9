#pragma once
// The volume by the staff room on the first floor: its flag is on while the player's body is inside.
#include "game/core/SystemManager.h"
#include "game/world/AreaFlagTrigger.h"

namespace game {

class EnterAreaSchl1F3 : public AreaFlagTrigger {
    KV_COMPONENT(EnterAreaSchl1F3, AreaFlagTrigger)
public:
    EnterAreaSchl1F3() : AreaFlagTrigger("Player", &SystemManager::Visible_Syokuin1F, "1F職員室付近") {}
    static void Reflect(engine::Reflector<EnterAreaSchl1F3>& r);
};

}  // namespace game
