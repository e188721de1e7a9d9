/*
 * Launches a thrown body and returns it to the object pool when its lifespan is over.
 * ApplyThrowForce starts the timer, so an object that was never thrown is not ended by this code.
 */
#include "game/character/rig/Grenade.h"

#include "engine/core/Transform.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/rig/ObjectPool.h"

namespace game::PlayerRig {

KV_REGISTER_COMPONENT(Grenade);

void Grenade::Reflect(engine::Reflector<Grenade>& r) {
    r.field("m_Lifespan", &Grenade::m_Lifespan)
        .field("m_Originator", &Grenade::m_Originator)
        .method("LifespanEnd", &Grenade::LifespanEnd);
}

void Grenade::ApplyThrowForce(engine::GameObject* originator, const engine::Vec3& velocity,
                              const engine::Vec3& torque) {
    m_Originator = engine::Ref<engine::GameObject>(originator);
    if (auto* rb = gameObject().GetComponent<engine::Rigidbody>()) {
        rb->AddForce(velocity, engine::ForceMode::VelocityChange);
        // The torque is given in the body's own axes and turned into world axes here.
        // VelocityChange ignores mass, so heavy and light objects leave equally fast.
        rb->AddTorque(transform().rotation() * torque, engine::ForceMode::VelocityChange);
    }
    // A pending end from an earlier throw is cancelled first, otherwise an object thrown again
    // would vanish on the old timer.
    CancelInvoke(&Grenade::LifespanEnd);
    Invoke(&Grenade::LifespanEnd, m_Lifespan);
}

void Grenade::LifespanEnd() {
    ObjectPool::Destroy(&gameObject());
}

}  // namespace game::PlayerRig
