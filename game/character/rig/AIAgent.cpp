#include "game/character/rig/AIAgent.h"

#include "engine/core/Transform.h"

namespace game::PlayerRig {

KV_REGISTER_COMPONENT(AIAgent);

void AIAgent::Reflect(engine::Reflector<AIAgent>& r) {
    r.field("m_Target", &AIAgent::m_Target);
}

void AIAgent::SetTarget(engine::GameObject* target) {
    m_Target = target ? engine::Ref<engine::Transform>(&target->transform()) : engine::Ref<engine::Transform>();
}

engine::Transform* AIAgent::Target() const {
    return m_Target.get();
}

}  // namespace game::PlayerRig
