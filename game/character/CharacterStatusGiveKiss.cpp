// The status record's give and kiss animation events.
#include "engine/physics/Rigidbody.h"
#include "game/character/CharacterStatus.h"
#include "game/character/rig/Ability.h"
#include "game/character/rig/RigidbodyCharacterController.h"

namespace game {

namespace {

bool SitActive(const engine::GameObject& go) {
    const auto* sit = dynamic_cast<const PlayerRig::Ability*>(go.GetComponent("Sit"));
    return sit && sit->m_Active;
}

}  // namespace

void CharacterStatus::GiveEnd() {
    engine::GameObject* receiver = GiveChara.get();
    if (!receiver) return;
    auto* controller = receiver->GetComponent<PlayerRig::RigidbodyCharacterController>();
    if (!controller) return;
    // A seated receiver takes it with the upper body only.
    controller->TryStartGenericAnime(SitActive(*receiver) ? "" : "Get01", "Get01");
}

void CharacterStatus::KissEnd() {
    AddMood(1);
    if (auto* controller = GetComponent<PlayerRig::RigidbodyCharacterController>()) controller->TryStopGenericAnime();
    // A seated character keeps what its seat gives it.
    if (SitActive(gameObject())) return;
    if (engine::Rigidbody* body = GetComponent<engine::Rigidbody>()) {
        body->isKinematic = false;
        body->constraints = engine::RigidbodyConstraints::FreezeRotation;
    }
}

}  // namespace game
