#pragma once
// The run-time ragdoll of a character. The ragdoll work completes it; the rig and health read the
// one flag that the body is limp and switch it on and off.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class RagdollGenerater : public engine::Component {
    KV_COMPONENT(RagdollGenerater, engine::Component)
public:
    static void Reflect(engine::Reflector<RagdollGenerater>& r);

    bool isRagDoll = false;

    // Limp for that many seconds (0: until switched off).
    void RagdollON(float seconds);
    void RagdollOFF();
    void AddExplosionForceRigidbodies(float force, const engine::Vec3& position, float radius);

private:
    void RagdollOFFInvoke() { RagdollOFF(); }
};

}  // namespace game
