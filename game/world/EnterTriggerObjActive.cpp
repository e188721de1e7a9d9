/*
 * Each callback checks its own switch and the player's tag before setting the object's active
 * state, so either direction can be used alone.
 */
#include "game/world/EnterTriggerObjActive.h"

#include "engine/physics/Collider.h"

namespace game {

KV_REGISTER_COMPONENT(EnterTriggerObjActive);

void EnterTriggerObjActive::Reflect(engine::Reflector<EnterTriggerObjActive>& r) {
    r.field("obj", &EnterTriggerObjActive::obj)
        .field("In", &EnterTriggerObjActive::In)
        .field("Exit", &EnterTriggerObjActive::Exit)
        .field("In_Active", &EnterTriggerObjActive::In_Active);
}

void EnterTriggerObjActive::OnTriggerEnter(engine::Collider& other) {
    if (!In || !other.CompareTag("Player")) return;
    // An unset reference is skipped. With Exit off, the state set here stays after the player
    // leaves.
    if (engine::GameObject* o = obj.get()) o->SetActive(In_Active);
}

void EnterTriggerObjActive::OnTriggerExit(engine::Collider& other) {
    if (!Exit || !other.CompareTag("Player")) return;
    // For example, with In_Active false the object is hidden on entry and shown again here.
    if (engine::GameObject* o = obj.get()) o->SetActive(!In_Active);
}

}  // namespace game
