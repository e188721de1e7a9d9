/*
 * On leaving the kick state, looks up the status record above the animator, clears its two kick
 * flags and keeps the record; while that record lives, later exits only log.
 */
#include "game/character/KickAttackStartEnd.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "game/character/CharacterStatus.h"

namespace game {

void KickAttackStartEnd::OnStateExit(engine::Animator& animator, int) {
    if (!m_CharacterStatus.get()) {
        CharacterStatus* status = animator.gameObject().GetComponentInParent<CharacterStatus>();
        m_CharacterStatus = engine::Ref<CharacterStatus>(status);
        if (status) {
            status->isKickAttack = false;
            status->isKickHit = false;
        }
    }
    engine::LogInfo("KickAttackExit");
}

}  // namespace game
