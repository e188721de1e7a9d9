#pragma once
// Riding the segway of the obstacle course: "Action" in its volume (a trigger on the "Vehicle"
// layer) while standing puts the body on it and lets the segway drive; "Action" again gets off,
// and a new start waits a tenth of a second. The course shows its checkpoint while riding.
#include "engine/core/GameObject.h"
#include "game/character/rig/Abilities/RideAbility.h"

namespace game {
class SegwayController;
}

namespace game::PlayerRig::Abilities {

class SegwayRide : public RideAbility {
    KV_COMPONENT(SegwayRide, RideAbility)
public:
    static void Reflect(engine::Reflector<SegwayRide>& r);

    engine::Ref<SegwayController> m_SegwayController;
    engine::Ref<engine::GameObject> m_TextIndicator;

    bool CanStartAbility() override;
    void AbilityStarted() override;
    void AbilityStopped() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void SwitchControllers(bool characterActive);
};

}  // namespace game::PlayerRig::Abilities
