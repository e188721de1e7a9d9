#pragma once
// The controller's agent link for AI characters: the transform it is after, and the bridge that lets
// the navigation agent plan while the character controller walks and animates the body.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {
class Transform;
class NavMeshAgent;
}  // namespace engine

namespace game {
class CharacterAI;
}

namespace game::PlayerRig {

class RigidbodyCharacterController;

class AIAgent : public engine::Component {
    KV_COMPONENT(AIAgent, engine::Component)
public:
    static void Reflect(engine::Reflector<AIAgent>& r);

    engine::Ref<engine::Transform> m_Target;

    // The target's transform; none clears it.
    void SetTarget(engine::GameObject* target);
    engine::Transform* Target() const;

    // One walking step along the agent's path while the agent leaves the body to the controller.
    void FixedUpdate() override;

private:
    void LinkUp();
    // The controller's input toward the path's next corner; zero when there is nothing to walk.
    engine::Vec2 SteerAlongPath(engine::NavMeshAgent& agent) const;

    engine::Ref<engine::NavMeshAgent> agent_;
    engine::Ref<RigidbodyCharacterController> controller_;
    engine::Ref<CharacterAI> behaviour_;
    bool linked_ = false;
};

}  // namespace game::PlayerRig
