/*
 * Runs as a per-frame check that switches itself off once it has nothing left to do. Awake caches
 * the status record of the same body; Update asks once whether the mission is already cleared,
 * then samples distance and visibility on the counting frames, with SecCnt carrying the progress
 * from sample to sample.
 */
#include "game/world/JetAoiTrophyTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/character/CharacterStatus.h"
#include "game/core/SystemManager.h"
#include "game/world/TrophyManager.h"

namespace game {

KV_REGISTER_COMPONENT(JetAoiTrophyTrigger);

void JetAoiTrophyTrigger::Reflect(engine::Reflector<JetAoiTrophyTrigger>& r) {
    r.field("SecMac", &JetAoiTrophyTrigger::SecMac)
        .field("SecCnt", &JetAoiTrophyTrigger::SecCnt)
        .field("TrophyCheckedOnStart", &JetAoiTrophyTrigger::TrophyCheckedOnStart)
        .field("m_CharacterStatus", &JetAoiTrophyTrigger::m_CharacterStatus);
}

void JetAoiTrophyTrigger::Awake() {
    m_CharacterStatus = engine::Ref<CharacterStatus>(GetComponent<CharacterStatus>());
}

void JetAoiTrophyTrigger::Update() {
    const CharacterStatus* status = m_CharacterStatus.get();
    if (!status) {
        // Nothing tells whether she is seen: the count could never grow.
        engine::LogWarning("JetAoiTrophyTrigger on {}: the body has no status record; switched off",
                           gameObject().name());
        setEnabled(false);
        return;
    }
    TrophyManager* missions = TrophyManager::Instance();
    if (!TrophyCheckedOnStart) {
        // Set before the query, so the question is asked once even if no TrophyManager exists yet.
        TrophyCheckedOnStart = true;
        if (missions && missions->MissionCheck(Trophy::ID::JetAoiRun)) {
            setEnabled(false);
            return;
        }
    }
    const SystemManager* world = SystemManager::Instance();
    if (!world || !CountingSlot(SystemManager::FrameCnt)) return;
    const engine::Vec3 at = transform().position();
    if (world->GetDistancePlayer(at.x, at.y, at.z) >= kSqrReach) {
        SecCnt = 0;
        return;
    }
    // Being out of sight pauses the count and does not reset it: with SecMac 3, the samples seen,
    // unseen, seen, seen give 1, 1, 2, 3 and clear the mission.
    if (status->IsBodyRendered()) SecCnt += 1;
    if (SecCnt < SecMac) return;
    if (missions) missions->MissionClear(Trophy::ID::JetAoiRun);
    setEnabled(false);
}

}  // namespace game
