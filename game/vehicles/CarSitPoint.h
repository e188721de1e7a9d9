#pragma once
// The seats of a car: the driver's seat by body size and the passenger's seat.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace game {

class SitObject;

class CarSitPoint : public engine::Component {
    KV_COMPONENT(CarSitPoint, engine::Component)
public:
    static void Reflect(engine::Reflector<CarSitPoint>& r);

    engine::Ref<engine::Transform> m_SitPosR;  // the driver's seat
    engine::Ref<engine::Transform> m_SitPosR_Girl;
    engine::Ref<engine::Transform> m_SitPosR_Child;
    engine::Ref<engine::Transform> m_SitPosR_CatButler;
    engine::Ref<engine::Transform> m_SitPosL;  // the passenger's seat
    engine::Ref<engine::Transform> m_MountParent;

    // The seat object of the passenger's seat, where an escort rides along; none when the car has none.
    SitObject* PassengerSeat() const;
};

}  // namespace game
