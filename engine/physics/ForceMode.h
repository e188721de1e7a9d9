#pragma once
// How a force given to a Rigidbody is applied: over the step (Force, Acceleration) or at once
// (Impulse, VelocityChange); the Acceleration and VelocityChange forms ignore the mass.
#include "engine/core/TypeInfo.h"

namespace engine {

enum class ForceMode { Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 5 };

}  // namespace engine
