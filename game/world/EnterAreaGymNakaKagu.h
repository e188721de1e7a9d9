#pragma once
// The volume inside the gym, by its furniture: its flag is on while the player's body is inside.
#include "game/core/SystemManager.h"
#include "game/world/AreaFlagTrigger.h"

namespace game {

class EnterAreaGymNakaKagu : public AreaFlagTrigger {
    KV_COMPONENT(EnterAreaGymNakaKagu, AreaFlagTrigger)
public:
    EnterAreaGymNakaKagu() : AreaFlagTrigger("Player", &SystemManager::Visible_GymNaka, "体育館中付近") {}
    static void Reflect(engine::Reflector<EnterAreaGymNakaKagu>& r);
};

}  // namespace game
