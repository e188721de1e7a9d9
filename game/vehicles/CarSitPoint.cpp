/*
 * Holds a car's seat transforms as scene data and finds the passenger's seat object on request.
 */
#include "game/vehicles/CarSitPoint.h"

#include "engine/core/GameObject.h"
#include "game/character/SitObject.h"

namespace game {

KV_REGISTER_COMPONENT(CarSitPoint);

void CarSitPoint::Reflect(engine::Reflector<CarSitPoint>& r) {
    r.field("m_SitPosR", &CarSitPoint::m_SitPosR)
        .field("m_SitPosR_Girl", &CarSitPoint::m_SitPosR_Girl)
        .field("m_SitPosR_Child", &CarSitPoint::m_SitPosR_Child)
        .field("m_SitPosR_CatButler", &CarSitPoint::m_SitPosR_CatButler)
        .field("m_SitPosL", &CarSitPoint::m_SitPosL)
        .field("m_MountParent", &CarSitPoint::m_MountParent);
}

SitObject* CarSitPoint::PassengerSeat() const {
    // The lookup runs on each call and covers the seat's own object, so the result is null for an
    // unassigned seat as well as for one without a SitObject.
    const engine::Transform* seat = m_SitPosL.get();
    return seat ? seat->gameObject().GetComponent<SitObject>() : nullptr;
}

}  // namespace game
