#pragma once
// Riding an animal: the rider sits on the mount'\''s ride point and leaves steering to it.
#include <string_view>

#include <string>
#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "game/character/rig/Ability.h"

namespace game::PlayerRig::Abilities {

class Ride : public Ability {
    KV_COMPONENT(Ride, Ability)
public:
    static void Reflect(engine::Reflector<Ride>& r);

    std::string m_RideStateName = "Ride.Ride";
    engine::Ref<engine::GameObject> m_Rideable;

    // The mount for the next start (none clears it).
    void SetRideableObject(engine::GameObject* rideable);
    bool CanStartAbility() override;
    void AbilityStarted() override;
    bool Move() override;
    void AbilityStopped() override;
    std::string_view GetDestinationState(int layer) const override;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    engine::Vec3 RidePoint() const;
    void SwitchMountAttack(bool riding);
};

}  // namespace game::PlayerRig::Abilities
