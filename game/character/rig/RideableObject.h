#pragma once
// Something a character rides (a horse, a cart): its rider and the switch of the rider's input.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game::PlayerRig {

class RideableObject : public engine::Component {
    KV_COMPONENT(RideableObject, engine::Component)
public:
    static void Reflect(engine::Reflector<RideableObject>& r);

    engine::Ref<engine::GameObject> m_Rider;

    // Raises "OnAllowGameplayInput" with the flag on the rider.
    void PlayerInput(bool allow);
};

}  // namespace game::PlayerRig
