/*
 * Registers HookRecorder with the engine's component system from one translation unit.
 */
#include "PhysicsFixture.h"

namespace physicstest {
KV_REGISTER_COMPONENT(HookRecorder);
}  // namespace physicstest
