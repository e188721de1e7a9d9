/*
 * Applies the driving pose once through the ragdoll component above this object, then disables
 * itself, even when no such component is found or the type is not 0.
 */
#include "game/character/PoseSet.h"

#include "engine/core/GameObject.h"
#include "game/character/RagdollGenerater.h"

namespace game {

KV_REGISTER_COMPONENT(PoseSet);

void PoseSet::Reflect(engine::Reflector<PoseSet>& r) {
    r.field("mType", &PoseSet::mType).field("m_RagdollGenerater", &PoseSet::m_RagdollGenerater);
}

void PoseSet::Update() {
    // An authored reference takes precedence; the parents are searched only when it is empty.
    if (!m_RagdollGenerater) m_RagdollGenerater = gameObject().GetComponentInParent<RagdollGenerater>();
    if (RagdollGenerater* ragdoll = m_RagdollGenerater.get(); ragdoll && mType == 0) ragdoll->PoseDrive();
    setEnabled(false);
}

}  // namespace game
