#pragma once
// The volume by the computer room on the second floor: its flag is on while the player's body is inside.
#include "game/core/SystemManager.h"
#include "game/world/AreaFlagTrigger.h"

namespace game {

class EnterAreaSchl2F3 : public AreaFlagTrigger {
    KV_COMPONENT(EnterAreaSchl2F3, AreaFlagTrigger)
public:
    EnterAreaSchl2F3() : AreaFlagTrigger("Player", &SystemManager::Visible_PC2F, "2FPC室付近") {}
    static void Reflect(engine::Reflector<EnterAreaSchl2F3>& r);
};

}  // namespace game
