#pragma once
// Freezes a character placed in the scene as a still figure: before the first frame its behaviour
// pauses, on the first frame its body, controller and animator are switched off as authored, and
// delayed calls switch the behaviour off, the collider back on or the visibility probe off.
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Animator;
class CapsuleCollider;
class Rigidbody;
}  // namespace engine

namespace game {
class CharacterAI;
class IsRendered;
namespace PlayerRig {
class RigidbodyCharacterController;
}

class CharacterFreezeOnStart : public engine::Component {
    KV_COMPONENT(CharacterFreezeOnStart, engine::Component)
public:
    // Physics steps the behaviour waits before it is switched off.
    static constexpr int kAIPauseSteps = 100;
    static constexpr float kAIOffDelay = 1;
    static constexpr float kColliderOnDelay = 1;
    static constexpr float kIsRenderOffDelay = 1.1f;

    static void Reflect(engine::Reflector<CharacterFreezeOnStart>& r);

    engine::Ref<engine::Animator> m_Animator;
    engine::Ref<PlayerRig::RigidbodyCharacterController> m_RigidbodyCC;
    engine::Ref<engine::Rigidbody> m_Rigidbody;
    engine::Ref<CharacterAI> m_CharacterAI;
    bool AnimatorOFF = true;
    bool RigidbodyCCOFF = true;
    bool RigidbodyOFF = true;
    bool AIOFF = true;
    bool RigidbodyFreeze = true;
    engine::Ref<IsRendered> m_IsRendered;
    engine::Ref<engine::CapsuleCollider> m_CapsuleCollider;
    bool ColliderONAfterStart = false;
    bool IsRenderOFF = false;
    bool MeshON = false;
    bool GenericAnimeON = false;
    std::string GenericAnimeBase;
    std::string GenericAnimeUpper;
    bool CharacterIK_OFF = false;
    bool MaxFriction = false;

    void AI_OFFInvoke();
    void CoiiderONInvoke();
    void IsRenderOFFInvoke();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Freeze();
};

}  // namespace game
