/*
 * Passes trigger contacts of an NPC's sensing volume on to its CharacterAI, with triggerType
 * choosing the handler. An entry counts when a solid collider tagged Player comes in, after which
 * the volume's object is switched off between BeginQuietExits and EndQuietExits.
 */
#include "game/npc/CharacterAI_SubTrigger.h"

#include "engine/physics/Collider.h"
#include "game/character/CharacterStatus.h"
#include "game/npc/CharacterAI.h"

namespace game {

// The names stand in the order of the enumerators, from Small at 0 to Other at 3.
KV_ENUM(game::CharacterAI_SubTrigger::TriggerType, "Small", "Middle", "Big", "Other");
KV_REGISTER_COMPONENT(CharacterAI_SubTrigger);

void CharacterAI_SubTrigger::Reflect(engine::Reflector<CharacterAI_SubTrigger>& r) {
    r.field("triggerType", &CharacterAI_SubTrigger::triggerType)
        .field("m_CharacterAI", &CharacterAI_SubTrigger::m_CharacterAI)
        .field("m_CharacterStatus", &CharacterAI_SubTrigger::m_CharacterStatus);
}

// References that are already set win; the parents are searched just for the empty ones.
void CharacterAI_SubTrigger::Awake() {
    if (!m_CharacterAI) m_CharacterAI = GetComponentInParent<CharacterAI>();
    if (!m_CharacterStatus) m_CharacterStatus = GetComponentInParent<CharacterStatus>();
}

void CharacterAI_SubTrigger::OnTriggerEnter(engine::Collider& other) {
    if (other.isTrigger || !other.gameObject().CompareTag("Player")) return;
    CharacterAI* ai = m_CharacterAI.get();
    if (ai && triggerType == TriggerType::Small) ai->SenseEnterSmall(other);
    if (ai && triggerType == TriggerType::Middle) ai->SenseEnterMiddle(other);
    // Switching off makes the engine end this volume's contacts; none of them is a real leave.
    if (ai) ai->BeginQuietExits();
    // Has to stay between the two quiet calls, or the exits it causes would reach the NPC as real
    // ones.
    gameObject().SetActive(false);
    if (ai) ai->EndQuietExits();
}

void CharacterAI_SubTrigger::OnTriggerExit(engine::Collider& other) {
    CharacterAI* ai = m_CharacterAI.get();
    if (other.isTrigger || !ai) return;
    if (triggerType == TriggerType::Small) ai->SenseExitSmall(other);
    if (triggerType == TriggerType::Middle) ai->SenseExitMiddle(other);
    if (triggerType == TriggerType::Big) ai->SenseExitBig(other);
}

}  // namespace game
