/*
 * Two stateless helpers: one detects a wish to leave from the movement input, the other pins a
 * body to a point.
 */
#include "game/character/rig/Abilities/SeatSteps.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/rig/RigidbodyCharacterController.h"

namespace game::PlayerRig::Abilities::SeatSteps {

bool StickLeaves(const RigidbodyCharacterController& controller, const engine::Transform& self, float limit,
                 bool sidewaysToo) {
    const engine::Vec2 in = controller.m_InputVector;
    const engine::Vec3 world = controller.m_LookRotation * engine::Vec3(in.x, 0, in.y);
    // With the look turned 180 degrees from the body, a forward push of 1 becomes local z -1,
    // which leaves at a limit of 0.1.
    const engine::Vec3 local = glm::inverse(self.rotation()) * world;
    return local.z < -limit || (sidewaysToo && std::abs(local.x) > limit);
}

void HoldAt(RigidbodyCharacterController* controller, engine::Transform& self, const engine::Transform& point) {
    if (controller) {
        controller->SetPosition(point.position());
        controller->SetRotation(point.rotation());
    } else {
        self.SetPositionAndRotation(point.position(), point.rotation());
    }
    // Cleared on each call, so no speed builds up while the body is held.
    if (auto* rb = self.gameObject().GetComponent<engine::Rigidbody>()) rb->setVelocity(engine::Vec3(0));
}

}  // namespace game::PlayerRig::Abilities::SeatSteps
