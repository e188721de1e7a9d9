#pragma once
// A small car the player rides with its own controls: its mounts, the parent the rider sits under,
// and the switch of the car's own control component (off until ridden).
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace game::PlayCar {
class PlayerCar;
}

namespace game::PlayerRig {

class CarRideableObject : public engine::Component {
    KV_COMPONENT(CarRideableObject, engine::Component)
public:
    static void Reflect(engine::Reflector<CarRideableObject>& r);

    int m_RideType = 0;
    engine::Ref<engine::Transform> m_RightMount;
    engine::Ref<engine::Transform> m_LeftMount;
    engine::Ref<engine::Transform> m_MountParent;   // its own transform unless authored
    engine::Ref<PlayCar::PlayerCar> m_UserControl;  // the car's own controls
    bool m_UseRightMount = true;

    void Awake() override;
    void Start() override;

    // The mount nearer to the position.
    engine::Transform* GetClosestMount(const engine::Vec3& position);
    void InputON(bool on);
};

}  // namespace game::PlayerRig
