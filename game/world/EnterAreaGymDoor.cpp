#include "game/world/EnterAreaGymDoor.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/core/SystemManager.h"

namespace game {

KV_REGISTER_COMPONENT(EnterAreaGymDoor);

void EnterAreaGymDoor::Reflect(engine::Reflector<EnterAreaGymDoor>&) {}

void EnterAreaGymDoor::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    engine::LogInfo("体育館付近");
    SystemManager::Visible_GymDoor = true;
}

void EnterAreaGymDoor::OnTriggerExit(engine::Collider& other) {
    if (other.CompareTag("Player")) SystemManager::Visible_GymDoor = false;
}

}  // namespace game
