#pragma once
// Steps the seat, bed and action abilities share: the stick read relative to the character, and
// holding a body on a point.
#include "engine/core/Transform.h"

namespace game::PlayerRig {
class RigidbodyCharacterController;
}

namespace game::PlayerRig::Abilities::SeatSteps {

// Whether the movement input, relative to the character, is pulled back below -limit or pushed
// sideways beyond limit (pushing forward is neither). With `sidewaysToo` false only pulling back counts.
bool StickLeaves(const RigidbodyCharacterController& controller, const engine::Transform& self, float limit,
                 bool sidewaysToo = true);
// Puts the body on the point, facing its way, at rest.
void HoldAt(RigidbodyCharacterController* controller, engine::Transform& self, const engine::Transform& point);

}  // namespace game::PlayerRig::Abilities::SeatSteps
