#pragma once
// Swimming: starts by itself when the body stands deeper than m_SwimDepth in a water volume (a
// trigger on the water layer) and holds it at that depth, moving with the stick.
#include <string>
#include <string_view>

#include "game/character/rig/Ability.h"

namespace game::PlayerRig::Abilities {

class Dive;

class Swim : public Ability {
    KV_COMPONENT(Swim, Ability)
public:
    static void Reflect(engine::Reflector<Swim>& r);

    float m_SwimDepth = 1.2f;  // depth of the feet below the surface while swimming
    float m_SwimSpeed = 2;
    float m_BuoyancySpeed = 2;  // how fast the body rises or sinks to its depth
    int m_WaterLayer = 4;
    std::string m_StateName = "Swim";
    // State.
    bool m_InWater = false;
    float m_WaterSurface = 0;

    bool CanStartAbility() override;
    bool CanStopAbility() override;
    void AbilityStarted() override;
    void AbilityStopped() override;
    bool CheckGround() override { return false; }
    bool UpdateMovement() override;
    std::string_view GetDestinationState(int layer) const override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    float Depth() const;

private:
    void PlayerStartsSwimming();
};

}  // namespace game::PlayerRig::Abilities
