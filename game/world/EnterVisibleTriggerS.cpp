/*
 * Applies one active state to a whole group, first at start-up and then on the player's entry and
 * exit. Update serves only as a one-time step on the first frame, after which the component
 * disables itself and works through its trigger callbacks.
 */
#include "game/world/EnterVisibleTriggerS.h"

#include "engine/physics/Collider.h"

namespace game {

KV_REGISTER_COMPONENT(EnterVisibleTriggerS);

void EnterVisibleTriggerS::Reflect(engine::Reflector<EnterVisibleTriggerS>& r) {
    r.field("Objs", &EnterVisibleTriggerS::Objs)
        .field("OnStartVisible", &EnterVisibleTriggerS::OnStartVisible)
        .field("OnStartUnVisible", &EnterVisibleTriggerS::OnStartUnVisible)
        .field("UnVisible", &EnterVisibleTriggerS::UnVisible);
}

void EnterVisibleTriggerS::SetAll(bool on) {
    // Unset entries are skipped, and an empty list does nothing.
    for (const auto& ref : Objs)
        if (engine::GameObject* o = ref.get()) o->SetActive(on);
}

void EnterVisibleTriggerS::Awake() {
    if (!OnStartVisible) SetAll(false);
}

// With both start options set, the group is left as it was in Awake and hidden here.
void EnterVisibleTriggerS::Update() {
    // The first frame only: the start-hide, then no more per-frame work (the volume keeps reacting).
    if (OnStartUnVisible) SetAll(false);
    setEnabled(false);
}

bool EnterVisibleTriggerS::IsPlayerBody(const engine::Collider& other) {
    // Both trigger callbacks use this test, so a trigger volume carried by the player can neither
    // show nor hide the group.
    return !other.isTrigger && other.CompareTag("Player");
}

void EnterVisibleTriggerS::OnTriggerEnter(engine::Collider& other) {
    if (IsPlayerBody(other)) SetAll(!UnVisible);
}

void EnterVisibleTriggerS::OnTriggerExit(engine::Collider& other) {
    if (IsPlayerBody(other)) SetAll(UnVisible);
}

}  // namespace game
