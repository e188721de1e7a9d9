/*
 * Advances a hidden mob in coarse steps whose length follows the time since the previous one.
 * PositionUpdate is the entry point and relies on its caller for its rhythm: it binds the mob on
 * first use, walks, copies the modes, then lets the mob's AI and timetable move on. Walking moves
 * this object alone, while patrol progress is written straight into the mob's CharacterAI.
 * OnBecameVisible ends the arrangement by placing and activating the mob and switching this object
 * off.
 */
#include "game/npc/IsRenderedDummy.h"

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"
#include "game/character/rig/Health.h"
#include "game/npc/CharacterAI_Set.h"
#include "game/npc/CharacterAI_Time.h"

namespace game {

KV_REGISTER_COMPONENT(IsRenderedDummy);

void IsRenderedDummy::Reflect(engine::Reflector<IsRenderedDummy>& r) {
    r.field("MobObj", &IsRenderedDummy::MobObj)
        .field("_isRendered", &IsRenderedDummy::_isRendered)
        .field("m_CharacterAI", &IsRenderedDummy::m_CharacterAI)
        .field("m_AI_time", &IsRenderedDummy::m_AI_time)
        .field("m_AI_set", &IsRenderedDummy::m_AI_set)
        .field("m_Health", &IsRenderedDummy::m_Health)
        .field("LastTime", &IsRenderedDummy::LastTime)
        .field("ElapsedTime", &IsRenderedDummy::ElapsedTime)
        .field("isPatroled", &IsRenderedDummy::isPatroled)
        .field("PatrolEnd", &IsRenderedDummy::PatrolEnd)
        .field("isMoveMode", &IsRenderedDummy::isMoveMode)
        .field("isActionMode", &IsRenderedDummy::isActionMode)
        .field("watch_nextMove", &IsRenderedDummy::watch_nextMove)
        .field("isActionModeBU", &IsRenderedDummy::isActionModeBU)
        .method("PositionUpdate", &IsRenderedDummy::PositionUpdate)
        .method("LastTimeUpdate", &IsRenderedDummy::LastTimeUpdate);
}

void IsRenderedDummy::OnEnable() {
    // Restarts the clock, otherwise the time spent disabled would count as walking time in the
    // next step.
    LastTimeUpdate();
}

void IsRenderedDummy::LastTimeUpdate() {
    LastTime = static_cast<float>(engine::Time::time());
}

bool IsRenderedDummy::BindMob() {
    if (bound_) return true;
    engine::GameObject* mob = MobObj.get();
    CharacterAI* ai = mob ? mob->GetComponent<CharacterAI>() : nullptr;
    // A failed binding leaves bound_ false, so each later step tries again and logs again.
    if (!ai) {
        engine::LogError("Dummy AI取得失敗 {}", mob ? mob->name() : std::string());
        return false;
    }
    m_CharacterAI = ai;
    m_AI_time = mob->GetComponent<CharacterAI_Time>();
    m_AI_set = mob->GetComponent<CharacterAI_Set>();
    m_Health = mob->GetComponent<PlayerRig::Health>();
    Watch();
    bound_ = true;
    return true;
}

void IsRenderedDummy::Watch() {
    const CharacterAI_Time* timetable = m_AI_time.get();
    watch_nextMove = timetable ? timetable->GetNextMoveCnt() : 0;
}

void IsRenderedDummy::PositionUpdate() {
    if (!BindMob()) return;
    CharacterAI* ai = m_CharacterAI.get();
    if (!ai) return;
    if (m_Health && m_Health->m_CurrentHealth <= 0) return;
    const auto now = static_cast<float>(engine::Time::time());
    ElapsedTime = now - LastTime;
    // Advanced before the target check, so time spent without a target is not saved up for one
    // long jump.
    LastTime = now;
    // An unfinished patrol without a target ends the step here, modes and timetable included. A
    // mob that is not patrolling skips the walk and still gets the rest.
    if (ai->Patrol && !ai->PatrolEnd) {
        if (!ai->Agent_Target) return;
        Walk(*ai);
    }
    isMoveMode = static_cast<int32_t>(ai->isMoveMode);
    isActionMode = static_cast<int32_t>(ai->isActionMode);
    isActionModeBU = ai->isActionMode;
    isPatroled = ai->isPatroled;
    // Runs after the walk so that a patrol finished in this step already has MoveComplite set, and
    // before the timetable is asked for its next entry.
    ai->CheckComplite();
    if (CharacterAI_Time* timetable = m_AI_time.get()) timetable->Next(false);
    Watch();
}

void IsRenderedDummy::Walk(CharacterAI& ai) {
    const engine::Vec3 target = ai.Agent_Target->position();
    const engine::Vec3 at = transform().position();
    const engine::Vec3 gap = target - at;
    const float length = glm::length(gap);
    const float reach = ElapsedTime * ai.Speed * kWalkFactor;
    // Moves by the share reach / length of the gap, without overshooting. At Speed 0.2 and 0.5
    // seconds the reach is 1 m, so a target 4 m away is approached by a quarter of the gap. The
    // zero-length test keeps the division valid.
    const engine::Vec3 next = length <= reach || length <= 0 ? target : at + gap * (reach / length);
    transform().setPosition(next);
    engine::LogInfo("Dummy transform.position=({}, {}, {}) {} ElapsedTime{}", next.x, next.y, next.z,
                    MobObj ? MobObj->name() : std::string(), ElapsedTime);
    if (glm::length(target - next) > kReach || ai.isPatrolMode != CharacterAI::PatrolMode::Point) return;
    NextPatrolPoint(ai);
}

// Past the last (or a missing) point a looping patrol starts over; any other patrol ends there.
void IsRenderedDummy::NextPatrolPoint(CharacterAI& ai) {
    ++ai.isPatroled;
    // With three points, leaving index 2 gives 3, which wraps to 0 in a loop. Otherwise the patrol
    // ends, the index stays at 3 and the target is not replaced.
    if (ai.isPatroled >= ai.PatrolPointCount() || !ai.PatrolPointAt(ai.isPatroled)) {
        if (ai.PatrolLoop) {
            ai.isPatroled = 0;
        } else {
            ai.PatrolEnd = true;
            ai.MoveComplite = true;
            ai.Patrol = false;
            ai.ChangeMoveMode(CharacterAI::MoveMode::None);
        }
    }
    if (!ai.PatrolEnd) ai.Agent_Target = ai.PatrolPointAt(ai.isPatroled);
}

void IsRenderedDummy::OnBecameVisible() {
    _isRendered = true;
    engine::GameObject* mob = MobObj.get();
    if (mob) {
        // The mob is moved before it is activated, so it does not start up at its old place.
        mob->transform().setPosition(transform().position());
        mob->SetActive(true);
    }
    const char* action = engine::TypeOf<CharacterAI::ActionMode>().enumName(static_cast<int64_t>(isActionModeBU));
    engine::LogInfo("isActionModeBU={} {}", action ? action : "?", name());
    // Hands the last copied action back to the mob. It needs the AI reference that BindMob sets,
    // so without a bound AI nothing is replayed.
    if (isActionModeBU != CharacterAI::ActionMode::None)
        if (CharacterAI* ai = m_CharacterAI.get()) ai->ActionCheck(isActionModeBU, false);
    gameObject().SetActive(false);
}

void IsRenderedDummy::OnBecameInvisible() {
    _isRendered = false;
}

}  // namespace game
