#pragma once
// A visibility probe on a character's face. Seen again, it repairs a body whose hips were left
// displaced (full view and the controller back on), or keeps the skeleton hidden with its model.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {
class Animator;
}

namespace game {
class CharacterAI;
class CharacterStatus;
class RagdollGenerater;
namespace PlayerRig {
class RigidbodyCharacterController;
}

class IsRenderedFace : public engine::Component {
    KV_COMPONENT(IsRenderedFace, engine::Component)
public:
    static void Reflect(engine::Reflector<IsRenderedFace>& r);

    // The hips count as displaced beyond this local offset in x or z.
    static constexpr float kHipsDrift = 0.5f;

    engine::Ref<engine::Animator> m_Animator;
    engine::Ref<RagdollGenerater> RagdollG;
    engine::Ref<CharacterAI> m_CharacterAI;
    engine::Ref<CharacterStatus> m_CharacterStatus;
    engine::Ref<engine::Transform> GrooveTrm;
    engine::Ref<PlayerRig::RigidbodyCharacterController> m_RigidCC;

    // The body's animator skips its transform updates while unseen.
    void AnimatorOFF();

    void Awake() override;
    void OnBecameVisible() override;
};

}  // namespace game
