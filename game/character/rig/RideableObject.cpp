/*
 * Passes a switch for gameplay input on to whoever rides the object, as an event raised on the
 * rider; with no rider set, nothing happens.
 */
#include "game/character/rig/RideableObject.h"

#include "game/character/rig/EventHandler.h"

namespace game::PlayerRig {

KV_REGISTER_COMPONENT(RideableObject);

void RideableObject::Reflect(engine::Reflector<RideableObject>& r) {
    r.field("m_Rider", &RideableObject::m_Rider).method("PlayerInput", &RideableObject::PlayerInput);
}

void RideableObject::PlayerInput(bool allow) {
    if (engine::GameObject* rider = m_Rider.get()) EventHandler::ExecuteEvent(rider, "OnAllowGameplayInput", allow);
}

}  // namespace game::PlayerRig
