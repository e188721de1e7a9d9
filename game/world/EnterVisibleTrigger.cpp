/*
 * Sets the object's starting state in Awake, then lets the player's entry and exit write opposite
 * states to it. An unset reference makes each step do nothing.
 */
#include "game/world/EnterVisibleTrigger.h"

#include "engine/physics/Collider.h"

namespace game {

KV_REGISTER_COMPONENT(EnterVisibleTrigger);

void EnterVisibleTrigger::Reflect(engine::Reflector<EnterVisibleTrigger>& r) {
    r.field("Obj", &EnterVisibleTrigger::Obj)
        .field("OnStartVisible", &EnterVisibleTrigger::OnStartVisible)
        .field("UnVisible", &EnterVisibleTrigger::UnVisible);
}

void EnterVisibleTrigger::Awake() {
    // OnStartVisible only skips this hiding. It does not activate an object that is already
    // inactive.
    if (engine::GameObject* o = Obj.get(); o && !OnStartVisible) o->SetActive(false);
}

void EnterVisibleTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    if (engine::GameObject* o = Obj.get()) o->SetActive(!UnVisible);
}

void EnterVisibleTrigger::OnTriggerExit(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    // With UnVisible at its default of false, leaving hides the object; with true, leaving shows
    // it.
    if (engine::GameObject* o = Obj.get()) o->SetActive(UnVisible);
}

}  // namespace game
