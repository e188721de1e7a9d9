#pragma once
// The hit reaction of a character: which side a hit came from (or fire), the speech's reaction and the
// reaction animation, played as an ability until its state has run once.
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/character/rig/Ability.h"

namespace game::PlayerRig::Abilities {

class DamageVisualization : public Ability {
    KV_COMPONENT(DamageVisualization, Ability)
public:
    enum class DamageType { None, Front, Back, Fire };

    static void Reflect(engine::Reflector<DamageVisualization>& r);

    // The least number of movement steps a reaction runs, however short its clip.
    static constexpr int kMinSteps = 10;

    DamageType m_DamageType = DamageType::None;
    int m_Steps = 0;

    // The kind of a hit at that point on this body by that attacker.
    DamageType TypeOf(const engine::Vec3& hitPoint, const engine::GameObject* attacker) const;
    static std::string_view StateOf(DamageType type);

    void AbilityAwake() override;
    void OnDestroy() override;
    void AbilityStarted() override;
    std::string_view GetDestinationState(int layer) const override;
    bool Move() override;

private:
    void OnDamageDetails(float amount, engine::Vec3 position, engine::Vec3 force, engine::GameObject* attacker);
};

}  // namespace game::PlayerRig::Abilities
