/*
 * Offers a rider the nearer of two mounts, remembering the chosen side in m_UseRightMount, and
 * switches the car's own control component, which Start turns off.
 */
#include "game/character/rig/CarRideableObject.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "game/vehicles/PlayerCar.h"

namespace game::PlayerRig {

KV_REGISTER_COMPONENT(CarRideableObject);

void CarRideableObject::Reflect(engine::Reflector<CarRideableObject>& r) {
    using C = CarRideableObject;
    r.field("m_RideType", &C::m_RideType)
        .field("m_RightMount", &C::m_RightMount)
        .field("m_LeftMount", &C::m_LeftMount)
        .field("m_MountParent", &C::m_MountParent)
        .field("m_UserControl", &C::m_UserControl)
        .field("m_UseRightMount", &C::m_UseRightMount)
        .method("InputON", &C::InputON);
}

void CarRideableObject::Awake() {
    if (!m_MountParent) m_MountParent = engine::Ref<engine::Transform>(&transform());
}

void CarRideableObject::Start() {
    InputON(false);
}

engine::Transform* CarRideableObject::GetClosestMount(const engine::Vec3& position) {
    engine::Transform* right = m_RightMount.get();
    engine::Transform* left = m_LeftMount.get();
    if (!right || !left) {
        // With one mount missing the other is used whatever the distance. With both missing the
        // result is null and the flag is true, so callers must check the pointer.
        m_UseRightMount = left == nullptr;
        return right ? right : left;
    }
    // A tie goes to the right mount; at 1 from the right and 2.5 from the left, the right is
    // returned.
    m_UseRightMount = glm::length(right->position() - position) <= glm::length(left->position() - position);
    return m_UseRightMount ? right : left;
}

void CarRideableObject::InputON(bool on) {
    // Without a linked control the switch does nothing.
    if (PlayCar::PlayerCar* control = m_UserControl.get()) control->setEnabled(on);
}

}  // namespace game::PlayerRig
