#pragma once
// Riding the segway of the obstacle course: "Action" in its volume (a trigger on the "Vehicle"
// layer) while standing puts the body on it and lets the segway drive; "Action" again gets off,
// and a new start waits a tenth of a second. The course shows its checkpoint while riding.
#include <string_view>

#include "engine/core/GameObject.h"
#include "game/character/rig/Ability.h"

namespace game {
class SegwayController;
}

namespace game::PlayerRig::Abilities {

class SegwayRide : public Ability {
    KV_COMPONENT(SegwayRide, Ability)
public:
    static void Reflect(engine::Reflector<SegwayRide>& r);

    bool m_CanStartAbility = true;
    bool m_TriggerEnter = false;
    engine::Ref<SegwayController> m_SegwayController;
    engine::Ref<engine::GameObject> m_TextIndicator;

    void AllowAbilityStart() { m_CanStartAbility = true; }
    bool CanStartAbility() override;
    void AbilityStarted() override;
    void AbilityStopped() override;
    bool Move() override { return false; }
    std::string_view GetDestinationState(int layer) const override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void SwitchControllers(bool characterActive);
};

}  // namespace game::PlayerRig::Abilities
