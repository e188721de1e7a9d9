#pragma once
// A trigger volume around the gym doors: the gym-door flag of the world manager is on while the
// player's body is inside.
#include "engine/core/Component.h"

namespace game {

class EnterAreaGymDoor : public engine::Component {
    KV_COMPONENT(EnterAreaGymDoor, engine::Component)
public:
    static void Reflect(engine::Reflector<EnterAreaGymDoor>& r);

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace game
