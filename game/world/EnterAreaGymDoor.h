#pragma once
// The volume around the gym doors: its flag is on while the player's body is inside.
#include "game/core/SystemManager.h"
#include "game/world/AreaFlagTrigger.h"

namespace game {

class EnterAreaGymDoor : public AreaFlagTrigger {
    KV_COMPONENT(EnterAreaGymDoor, AreaFlagTrigger)
public:
    EnterAreaGymDoor() : AreaFlagTrigger("Player", &SystemManager::Visible_GymDoor, "体育館付近") {}
    static void Reflect(engine::Reflector<EnterAreaGymDoor>& r);
};

}  // namespace game
