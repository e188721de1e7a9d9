#pragma once
// The death of a character as an ability: the body goes limp (or plays the death state), the death
// force throws it, the lines, counters and mission checks of a kill run, and once the limbs have
// settled the body is frozen where it lies until the respawner brings it back.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "game/character/rig/Ability.h"

namespace game {
class CharacterStatus;
class RagdollGenerater;
}  // namespace game

namespace game::PlayerRig::Abilities {

class Die : public Ability {
    KV_COMPONENT(Die, Ability)
public:
    enum class CharaType {
        None,
        a2,
        a3,
        a4,
        a5,
        a6,
        a7,
        a8,
        a9,
        YakuzaHima,
        YakuzaHimaSub,
        YakuzaHimaBoss,
        YakuzaMomo,
        YakuzaMomoSub,
        YakuzaMomoBoss
    };
    // The revive offer opens this long after the player's death.
    static constexpr float kReviveOfferDelay = 3;
    static constexpr int kLikeLossOnKill = -100;
    static constexpr int kKillMission = 100;
    static constexpr const char* kDeathState = "Die.Die";

    static void Reflect(engine::Reflector<Die>& r);

    // Authored.
    bool m_RagdollDeath = true;
    float m_SettledThreshold = 0.05f;
    int m_SettledFrameCount = 10;
    bool m_DisableColliders = true;
    bool m_RegisterDeathEvent = true;
    engine::Ref<engine::GameObject> RagdollObj;  // a separate corpse shown in the body's place
    std::vector<std::string> m_DieSound;         // voice clip names
    CharaType mCharaType = CharaType::None;
    // State.
    bool m_CanStop = true;
    int m_FrameCount = 0;
    float m_LastMovement = 0;  // the limbs' movement of the last step (for checks)

    void EnableRagdoll(bool on) { m_RagdollDeath = on; }
    void SetCharaType(CharaType type) { mCharaType = type; }

    void AbilityAwake() override;
    void OnDestroy() override;
    bool CanStopAbility() override { return m_CanStop; }
    void AbilityStarted() override;
    std::string_view GetDestinationState(int layer) const override;
    void AbilityStopped() override;
    void FixedUpdate() override;

private:
    void OnDeathDetails(engine::Vec3 position, engine::Vec3 force, engine::GameObject* attacker);
    void OnRespawn();
    void RecordBones();
    void SettleStep();
    void CountKill(engine::GameObject* attacker);
    void ReviveOfferInvoke();
    RagdollGenerater* Ragdoll() const;

    std::vector<engine::Ref<engine::Transform>> bones_;
    std::vector<engine::Vec3> previous_;
};

}  // namespace game::PlayerRig::Abilities
