#pragma once
// The volume by the music room on the third floor: its flag is on while the player's body is inside.
#include "game/core/SystemManager.h"
#include "game/world/AreaFlagTrigger.h"

namespace game {

class EnterAreaSchl3F3 : public AreaFlagTrigger {
    KV_COMPONENT(EnterAreaSchl3F3, AreaFlagTrigger)
public:
    EnterAreaSchl3F3() : AreaFlagTrigger("Player", &SystemManager::Visible_Ongaku3F, "3階音楽室付近") {}
    static void Reflect(engine::Reflector<EnterAreaSchl3F3>& r);
};

}  // namespace game
