#include "game/character/RagdollGenerater.h"

namespace game {

KV_REGISTER_COMPONENT(RagdollGenerater);

void RagdollGenerater::Reflect(engine::Reflector<RagdollGenerater>& r) {
    r.field("isRagDoll", &RagdollGenerater::isRagDoll)
        .method("RagdollOFF", &RagdollGenerater::RagdollOFF)
        .method("RagdollOFFInvoke", &RagdollGenerater::RagdollOFFInvoke);
}

void RagdollGenerater::RagdollON(float seconds) {
    isRagDoll = true;
    CancelInvoke(&RagdollGenerater::RagdollOFFInvoke);
    if (seconds > 0) Invoke(&RagdollGenerater::RagdollOFFInvoke, seconds);
}

void RagdollGenerater::RagdollOFF() {
    isRagDoll = false;
    CancelInvoke(&RagdollGenerater::RagdollOFFInvoke);
}

void RagdollGenerater::AddExplosionForceRigidbodies(float /*force*/, const engine::Vec3& /*position*/,
                                                    float /*radius*/) {
    // The limb bodies come with the ragdoll work; until then there is nothing to push.
}

}  // namespace game
