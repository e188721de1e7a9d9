#pragma once
// The controller's agent link for AI characters: the transform it is after.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class Transform;
}

namespace game::PlayerRig {

class AIAgent : public engine::Component {
    KV_COMPONENT(AIAgent, engine::Component)
public:
    static void Reflect(engine::Reflector<AIAgent>& r);

    engine::Ref<engine::Transform> m_Target;

    // The target's transform; none clears it.
    void SetTarget(engine::GameObject* target);
    engine::Transform* Target() const;
};

}  // namespace game::PlayerRig
