#include "game/character/rig/Abilities/Fly.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/rig/RigidbodyCharacterController.h"

namespace game::PlayerRig::Abilities {

KV_REGISTER_COMPONENT(Fly);

void Fly::Reflect(engine::Reflector<Fly>&) {}

}  // namespace game::PlayerRig::Abilities
