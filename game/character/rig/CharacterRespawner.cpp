#include "game/character/rig/CharacterRespawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/character/rig/EventHandler.h"
#include "game/character/rig/RigidbodyCharacterController.h"
#include "game/core/SystemManager.h"

namespace game::PlayerRig {

KV_REGISTER_COMPONENT(CharacterRespawner);

void CharacterRespawner::Reflect(engine::Reflector<CharacterRespawner>& r) {
    r.field("SpawnCount", &CharacterRespawner::SpawnCount)
        .method("SpawnStartPosition", &CharacterRespawner::SpawnStartPosition);
}

void CharacterRespawner::Awake() {
    startPosition_ = transform().position();
    startRotation_ = transform().rotation();
}

void CharacterRespawner::SpawnStartPosition() {
    SpawnLocal(startPosition_, startRotation_);
}

void CharacterRespawner::SpawnLocal(const engine::Vec3& position, const engine::Quat& rotation) {
    engine::LogInfo("Spawn {}", gameObject().name());
    transform().SetPositionAndRotation(position, rotation);
    if (auto* controller = GetComponent<RigidbodyCharacterController>()) {
        controller->SetPosition(position);
        controller->SetRotation(rotation);
    }
    ++SpawnCount;
    // A list still waiting when the player comes back is abandoned, so nothing acts on it later.
    SystemManager* world = SystemManager::Instance();
    if (world && world->m_Character.get() == &gameObject()) world->CancelSentakusi();
    EventHandler::ExecuteEvent(&gameObject(), "OnRespawn");
}

}  // namespace game::PlayerRig
