#pragma once
// The health of a character: the world's rules on top of the rig's health. Friendly fire, the
// damage-down and barrier charms, standing up from a seat when hit, the hurt voices, the behaviour's
// and speech's reactions, the recovery-up charm on healing, the maxima kept in the status record, and
// fall damage (which, having no attacker, changes no health).
#include <string>
#include <vector>

#include "engine/render/AnimationCurve.h"
#include "game/character/rig/Health.h"

namespace game {
class CharacterAI;
class CharacterStatus;
class ChatEvent;
}  // namespace game

namespace game::PlayerRig {

class RigidbodyCharacterController;
namespace Abilities {
class Sit;
}

class CharacterHealth : public Health {
    KV_COMPONENT(CharacterHealth, Health)
public:
    // Each whole point of a hit the barrier charm absorbs brings its end this many game seconds closer.
    static constexpr int kBarrierSecondsPerPoint = 200;
    static constexpr float kBarrierLeftDamage = 0.1f;
    static constexpr float kDamageDownDivisor = 3;
    static constexpr float kLineDistance = 10;

    static void Reflect(engine::Reflector<CharacterHealth>& r);

    // Authored.
    bool m_UseFallDamage = false;
    float m_MinFallDamageHeight = 4;
    float m_DeathHeight = 20;
    float m_MinFallDamage = 1;
    float m_MaxFallDamage = 100;
    engine::AnimationCurve m_DamageCurve{{engine::Keyframe{0, 0, 1, 1}, engine::Keyframe{1, 1, 1, 1}}};
    std::vector<std::string> m_DamageSound;  // voice clip names
    // Links, found when created.
    engine::Ref<RigidbodyCharacterController> m_RigidCC;
    engine::Ref<ChatEvent> m_ChatEvent;
    engine::Ref<CharacterAI> m_CharacterAI;
    engine::Ref<Abilities::Sit> m_Sit;
    engine::Ref<CharacterStatus> m_CharacterStatus;

    void Damage(float amount, const engine::Vec3& position, const engine::Vec3& force, float radius,
                engine::GameObject* attacker, engine::GameObject* hitObject) override;
    using Health::Damage;
    void Heal(float amount) override;

    void SetMaxHealth(float value);
    void AddMaxHealth(float value);
    void SetMaxShield(float value);
    void AddMaxShield(float value);
    // The damage of a fall from that height (infinite at the death height).
    float FallDamage(float height) const;
    void SoundPlay();

    void Awake() override;
    void OnDestroy() override;

private:
    bool FriendlyFireBlocks(engine::GameObject* attacker);
    float ApplyCharms(float amount);
    void StoreMaxima();
    void OnControllerLand(float height);
};

}  // namespace game::PlayerRig
