#pragma once
// The volume by the library on the second floor: its flag is on while the player's body is inside.
#include "game/core/SystemManager.h"
#include "game/world/AreaFlagTrigger.h"

namespace game {

class EnterAreaSchl2F4 : public AreaFlagTrigger {
    KV_COMPONENT(EnterAreaSchl2F4, AreaFlagTrigger)
public:
    EnterAreaSchl2F4() : AreaFlagTrigger("Player", &SystemManager::Visible_Tosyo2F, "2F図書室付近") {}
    static void Reflect(engine::Reflector<EnterAreaSchl2F4>& r);
};

}  // namespace game
