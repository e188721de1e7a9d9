#include "game/world/PoliceManager.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/character/rig/Health.h"
#include "game/core/SystemManager.h"
#include "game/npc/CharacterAI.h"
#include "game/npc/StudentManager.h"

namespace game {

KV_REGISTER_COMPONENT(PoliceManager);

void PoliceManager::Reflect(engine::Reflector<PoliceManager>& r) {
    r.field("PoliceCnt", &PoliceManager::PoliceCnt)
        .field("PoliceCntMax", &PoliceManager::PoliceCntMax)
        .field("PoliceManLive", &PoliceManager::PoliceManLive)
        .field("PoliceWomanLive", &PoliceManager::PoliceWomanLive)
        .method("ResetPoliceMaxCnt", &PoliceManager::ResetPoliceMaxCnt);
}

void PoliceManager::Awake() {
    instance = engine::Ref<PoliceManager>(this);
}

void PoliceManager::ResetPoliceMaxCnt() {
    PoliceCnt = PoliceCntMax;
}

bool PoliceManager::KeikanChase(bool near, engine::GameObject* attacker) {
    StudentManager* roster = StudentManager::Instance();
    const SystemManager* world = SystemManager::Instance();
    if (!roster || !attacker) return false;
    bool sent = false;
    for (const auto& ref : roster->Polices) {
        engine::GameObject* officer = ref.get();
        if (!officer || !officer->activeInHierarchy()) continue;
        const auto* health = officer->GetComponent<PlayerRig::Health>();
        if (!health || health->m_CurrentHealth <= 0) continue;
        if (near && world) {
            const engine::Vec3 at = officer->transform().position();
            if (world->GetDistancePlayer(at.x, at.y, at.z) >= kNearSquared) continue;
        }
        auto* ai = officer->GetComponent<CharacterAI>();
        if (!ai) continue;
        ai->AttackerAdd(attacker);
        ai->Agent_Target = engine::Ref<engine::Transform>(&attacker->transform());
        ai->ChangeMoveMode(CharacterAI::MoveMode::Chase);
        sent = true;
    }
    return sent;
}

void PoliceManager::PoliceDie(engine::GameObject* attacker) {
    if (PoliceCnt <= 0) return;
    PoliceCnt -= 1;
    engine::LogInfo("PoliceDie PoliceCnt={}", PoliceCnt);
    KeikanChase(false, attacker);
}

}  // namespace game
