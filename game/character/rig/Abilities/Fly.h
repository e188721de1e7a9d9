#pragma once
// The jet pack: the body hovers with gravity off, moves with the stick in the direction the camera
// looks (looking up while flying forward climbs), climbs while "Jump" is held, and stops against
// whatever stands in its way. The pack opens first, then the flames show; they go out at the stop.
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/rig/Ability.h"

namespace game {
class CharacterAI;
class JetPackOpenClose;
namespace JetPackFireN {
class JetPackFire;
}
}  // namespace game

namespace game::PlayerRig::Abilities {

class Fall;
class HeightChange;
class Jump;

class Fly : public Ability {
    KV_COMPONENT(Fly, Ability)
public:
    static constexpr float kClimbPerStep = 0.05f;  // metres a physics step while "Jump" is held
    static constexpr float kWallRay = 0.35f;
    static constexpr float kHoverLimit = 0.01f;

    static void Reflect(engine::Reflector<Fly>& r);

    engine::Ref<JetPackFireN::JetPackFire> m_JetPackFire;
    engine::Ref<JetPackOpenClose> m_JetPack;
    engine::Ref<engine::Transform> jetpackTrm;
    float m_FlySpeed = 3;
    bool m_Flying = false;
    bool JumpON = false;
    bool Flied = false;

    engine::Ref<CharacterAI> cAI;

    void SetJetPack(JetPackFireN::JetPackFire* fire, JetPackOpenClose* pack);
    void Jump() { JumpON = true; }
    void JumpOFF() { JumpON = false; }

    bool IsConcurrentAbility() const override { return true; }
    void AbilityAwake() override;
    void AbilityStarted() override;
    void AbilityStopped() override;
    bool CheckGround() override;
    bool CheckMovement() override { return false; }
    bool UpdateMovement() override;
    std::string_view GetDestinationState(int layer) const override;

private:
    void OnAnimatorStartFly();
    void StartFlames();
    bool WallAhead() const;
    engine::Quat FlightLook() const;
    engine::Vec3 ClearPath(const engine::Vec3& from, const engine::Vec3& step) const;

    engine::Ref<engine::Rigidbody> body_;
    engine::Ref<HeightChange> heightChange_;
    engine::Ref<Abilities::Jump> jump_;
    engine::Ref<Fall> fall_;
};

}  // namespace game::PlayerRig::Abilities
