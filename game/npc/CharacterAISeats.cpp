// Finding a chair for the lesson, a free seat or bed nearby, the teacher's walk along the blackboard
// writing the lesson on it, and getting back to normal after a dance.
#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/LookAtIK.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/ChairManager.h"
#include "game/character/DanceTrigger.h"
#include "game/character/SitObject.h"
#include "game/character/SleepObject.h"
#include "game/character/rig/AIAgent.h"
#include "game/character/rig/Abilities/Generic.h"
#include "game/character/rig/Abilities/GenericAnime.h"
#include "game/character/rig/Abilities/Sit.h"
#include "game/character/rig/Health.h"
#include "game/character/rig/RigidbodyCharacterController.h"
#include "game/core/SystemManager.h"
#include "game/npc/CharacterAI.h"
#include "game/npc/CharacterAI_Time.h"
#include "game/npc/IsRendered.h"
#include "game/world/SchoolItagakiManager.h"
#include "game/world/TrophyManager.h"

namespace game {

namespace {

using Action = CharacterAI::ActionMode;
using SitAbility = PlayerRig::Abilities::Sit;

// A chair farther than this (squared) is not walked to: the NPC is put on it at once.
constexpr float kSeatWalkLimit = 150;
constexpr float kAboveSeat = 1;
constexpr float kSearchAbove = 1;
// Compared with the squared distance to the goal, so the NPC has arrived at about 0.7 units, not
// at half a unit.
constexpr float kBoardArrive = 0.5F;
constexpr float kBoardSpeedStep = 0.1F;
constexpr float kBoardKinematicFactor = 4;
constexpr float kWritingDelay = 1;
constexpr float kDanceRestartDelay = 3.1F;

bool Active(const PlayerRig::Ability* a) {
    return a && a->m_Active;
}

// The board place of a writing point by its local position: wing by x, floor by y; a later match wins.
int BoardPlace(const engine::Vec3& p) {
    // The gaps keep -1: x from -10 to -5, and y from 2 to 3 or from 6 to 7, bounds included. A
    // point at (-12, 4) gives 2, while (-7, 4) gives -1, and ItagakiBoardPlace then warns and
    // leaves the board where it is.
    int place = -1;
    const bool west = p.x < -10, east = p.x > -5;
    if (west && p.y < 2) place = 0;
    if (east && p.y < 2) place = 1;
    if (west && p.y > 3 && p.y < 6) place = 2;
    if (east && p.y > 3 && p.y < 6) place = 3;
    if (west && p.y > 7) place = 4;
    if (east && p.y > 7) place = 5;
    return place;
}

// The walk of a seat or bed search: counting hits in order, a later one taking over when it stands
// nearer the player than the hit before it (counted or not), so the choice is not always the nearest.
template <typename Found, typename Counts>
Found* SearchNear(CharacterAI& ai, engine::Transform* trm, float radius, std::string_view layer, Counts counts) {
    if (!trm) return nullptr;
    // The hits land in the NPC's shared Colbuffer, which the next CollectAround overwrites, so
    // nothing in the loop below may start another query.
    const int hits = ai.CollectAround(trm->position() + engine::Vec3(0, kSearchAbove, 0), radius, layer);
    const SystemManager* world = SystemManager::Instance();
    auto toPlayer = [world](const engine::Collider& c) {
        const engine::Vec3 p = c.transform().position();
        // Without a SystemManager each distance is 0, the strict comparison below fails, and just
        // the first hit can be chosen.
        return world ? world->GetDistancePlayer(p.x, p.y, p.z) : 0.0F;
    };
    Found* choice = nullptr;
    for (int i = 0; i < hits; ++i) {
        const engine::Collider* hit = ai.Colbuffer[static_cast<size_t>(i)].get();
        Found* found = hit ? hit->gameObject().GetComponent<Found>() : nullptr;
        if (!found || !counts(*found)) continue;
        const engine::Collider* before = i > 0 ? ai.Colbuffer[static_cast<size_t>(i - 1)].get() : nullptr;
        // With four counting hits at player distances 9, 4, 6 and 5, the choice goes to the first,
        // the second and then the fourth, since 5 is less than 6; the second, at 4, was nearer.
        // The order of Colbuffer therefore affects the result.
        if (i == 0 || (before && toPlayer(*hit) < toPlayer(*before))) choice = found;
    }
    return choice;
}

}  // namespace

// ---- A chair for the lesson ----

void CharacterAI::SitSeatAuto(bool Instant) {
    // The room of the current title comes first. If it gives none, the timetable is read backwards
    // from NowState to entry 1 until a title names a room: from 3 it tries 3, 2, 1 and not 0.
    // Without a timetable the loop does not run.
    GetRoomFromAITitle(AItitle);
    const CharacterAI_Time* timetable = m_CharacterAI_Time.get();
    for (int i = timetable ? timetable->NowState : 0; isRoom == Room::None && i >= 1; --i)
        GetRoomFromAITitle(timetable->GetAITitle(i));
    if (isRoom == Room::None) return;
    auto* sit = dynamic_cast<SitAbility*>(m_Sit.get());
    SitObject* chair = ChairOf(isRoom);
    if (!chair) {
        // No chair of this student in the room: no goal at all, and the timetable moves it on.
        WarnEntry("a chair of its own in the room");
        return;
    }
    // The ability has to know its chair before StartAbility below. If m_Sit is not a Sit ability,
    // the NPC still gets the chair as its goal.
    if (sit) sit->SetSitObject(chair);
    Agent_Target = &chair->transform();
    PatrolEnd = false;
    isPatroled = -1;
    MoveComplite = false;
    const engine::Vec3 seatAbove = chair->transform().position() + engine::Vec3(0, kAboveSeat, 0);
    if (!Instant) {
        StartOnePointPatrol(chair->transform());
        isPatrolMode = PatrolMode::Point;
        ChangeMoveMode(MoveMode::Goto);
        const engine::Vec3 d = chair->transform().position() - transform().position();
        // The limit of 150 is squared, so about 12.2 units. An NPC that has no IsRendered
        // component is also put above the chair at once; the patrol goal set above stays in place
        // either way.
        if (glm::dot(d, d) > kSeatWalkLimit || !m_IsRendered) transform().setPosition(seatAbove);
    } else {
        transform().setPosition(seatAbove);
        if (sit) sit->StartAbility();
    }
    // The classroom chair is remembered as the student's own seat, while m_SittingSeat follows the
    // chair of whichever room was found.
    if (isRoom == Room::Classroom) m_MySeat = chair;
    m_SittingSeat = chair;
    // Read by OnTriggerEnter, which switches the body's collider off when it touches something on
    // the Sit layer.
    SitDisableColFlag = true;
}

// ---- Searches near a place ----

SitObject* CharacterAI::SitSearchCol(engine::Transform* trm, float radius, std::string_view LayerName) {
    return SearchNear<SitObject>(*this, trm, radius, LayerName, [](const SitObject& s) { return s.CanSit(); });
}

SleepObject* CharacterAI::SleepSearchCol(engine::Transform* trm, float radius, std::string_view LayerName) {
    return SearchNear<SleepObject>(*this, trm, radius, LayerName, [](const SleepObject& s) { return s.CanSleep(); });
}

// ---- The blackboard walk ----

void CharacterAI::Itagaki() {
    // Each call advances the walk by one step: start, move, arrive, and finally close it. The last
    // arrival sets PatrolEnd while the writing ability still runs, so the calls in between fall
    // through to the return below, and the closing branch waits until that ability has stopped.
    if (!Patrol) return;
    PlayerRig::RigidbodyCharacterController* cc = m_RigidbodyCC.get();
    if (PatrolEnd && !Active(m_Generic.get())) {
        if (cc && cc->enabled()) {
            StopMove();
            if (TrophyManager* missions = TrophyManager::Instance()) missions->SitAreaCheckAll(nullptr);
        }
        // Both flags are set before CheckComplite, so it sees a finished walk that no longer
        // patrols.
        MoveComplite = true;
        Patrol = false;
        CheckComplite();
        return;
    }
    if (PatrolPointCount() == 0 || HealthNow() <= 0 || PatrolEnd) return;
    // An index of -1 means the walk has not begun. The NPC gets up if seated and heads for point
    // 0, and its present Speed is kept as the pace to regain after each stop.
    if (isPatroled == -1) {
        if (PlayerRig::Ability* sit = m_Sit.get(); Active(sit)) sit->StopAbility();
        isPatroled = 0;
        Agent_Target = PatrolPointAt(0);
        if (IsRendered* probe = m_IsRendered.get()) probe->isNavMesh = false;
        Speedtmp = Speed;
        if (engine::LookAtIK* look = m_LookAtSolver.get()) look->setEnabled(false);
    }
    if (isPatrolMode != PatrolMode::Point) return;
    ItagakiMove();
    // ItagakiMove refreshes distance just when there is a goal, so without one the value would be
    // left over from an earlier step.
    if (Agent_Target && distance < kBoardArrive) ItagakiArrive();
}

// Moves one step straight towards the goal, without navigation. An enabled character controller
// walks the body there by physics; otherwise the transform itself is slid along. The squared
// distance it stores is what Itagaki tests for arrival.
void CharacterAI::ItagakiMove() {
    if (engine::NavMeshAgent* agent = m_Agent.get()) agent->setEnabled(false);
    if (PlayerRig::AIAgent* bridge = m_naveMeshAgentBridge.get()) bridge->setEnabled(false);
    PlayerRig::RigidbodyCharacterController* cc = m_RigidbodyCC.get();
    const bool driven = cc && cc->enabled();
    // The animator runs only while the controller drives the body; a sliding NPC needs no walking
    // pose.
    if (engine::Animator* animator = m_Animator.get()) animator->setEnabled(driven);
    const engine::Transform* goal = Agent_Target.get();
    if (!goal) return;
    const engine::Vec3 d = goal->position() - transform().position();
    distance = glm::dot(d, d);
    if (distance <= kBoardArrive) return;
    // Regains the pace lost in ItagakiArrive by 0.1 per call, not per second. With a kept pace of
    // 0.25, Speed goes 0.1, 0.2, 0.3 and stops rising, so it can end slightly above.
    if (Speed < Speedtmp) Speed += kBoardSpeedStep;
    engine::Rigidbody* body = m_Rigidbody.get();
    engine::CapsuleCollider* col = m_CapsuleCollider.get();
    if (driven) {
        const engine::Vec3 local = transform().InverseTransformPoint(goal->position());
        float x = local.x, z = local.z;
        // A local offset longer than 1 is cut to unit length, so (3, 4) becomes (0.6, 0.8). A
        // shorter one is passed on as it is, which slows the last stretch.
        if (x * x + z * z > 1) {
            const float len = std::sqrt(x * x + z * z);
            x = len > 0.00001F ? x / len : 0;
            z = len > 0.00001F ? z / len : 0;
            if (distance < 1) {
                const float ramp = m_ArriveRampDownCurve.Evaluate(1 - distance);
                x *= ramp;
                z *= ramp;
            }
        }
        if (body) body->isKinematic = false;
        if (col) col->setEnabled(true);
        cc->Move(x * Speed, z * Speed, engine::math::LookRotation(transform().forward()));
        return;
    }
    const engine::Vec3 here = transform().position();
    // The target is taken at the NPC's own height, so it turns towards the point without tilting
    // up or down.
    transform().LookAt({goal->position().x, here.y, goal->position().z});
    // The slide sets positions directly, so physics must neither push the body nor let its capsule
    // hit things on the way. The driven branch undoes both settings.
    if (body) body->isKinematic = true;
    if (col) col->setEnabled(false);
    // At a frame time of 0.02, Speed 1 and LoopControlBai 1, the step is 0.08 units.
    const float step = engine::Time::deltaTime() * Speed * kBoardKinematicFactor * static_cast<float>(LoopControlBai);
    transform().setPosition(engine::math::MoveTowards(here, goal->position(), step));
}

// Handles one reached point: stop, place the board, schedule the writing, turn, play the animation
// and choose the next goal. The index moves on halfway through, so the code above that step means
// the reached point and the code below it the next one.
void CharacterAI::ItagakiArrive() {
    // Without this test, arriving with Speed already 0 would overwrite the kept pace with 0, and
    // ItagakiMove could not speed up again.
    if (Speed > 0) {
        Speedtmp = Speed;
        Speed = 0;
    }
    engine::Transform* point = PatrolPointAt(isPatroled);
    const ObjectList* writings = SceneObjects.get();
    const int writingCount = writings ? static_cast<int>(writings->size()) : 0;
    if (point && isPatroled < writingCount) {
        ItagakiBoardPlace(*point, isPatroled);
        // The delayed call reads this number, because isPatroled has moved on by the time it runs.
        ItagakiNum = isPatroled;
        // The walk's own writings: at the last point its entry ends before the delayed call.
        itagakiWritings_ = SceneObjects;
        Invoke(&CharacterAI::ItagakiInvoke, kWritingDelay);
    }
    // Takes over just the point's heading; pitch and roll are reset to 0.
    if (point) transform().setLocalRotation(engine::math::Euler({0, point->localEulerAngles().y, 0}));
    isPatroled += 1;
    if (!PatrolEnd) {
        if (PlayerRig::RigidbodyCharacterController* cc = m_RigidbodyCC.get()) {
            // Whatever else is running is stopped before the writing ability starts. Itagaki later
            // waits for that ability to end before it closes the walk.
            cc->TryStopAllAbilities();
            cc->TryStartGeneric("Itagaki");
        }
        if (engine::LookAtIK* look = m_LookAtSolver.get()) look->setEnabled(false);
    }
    // With three points, leaving index 2 makes it 3: a looping walk goes back to 0, any other
    // ends. An empty entry ends the round in the same way, even if points follow it.
    if (isPatroled >= PatrolPointCount() || !PatrolPointAt(isPatroled)) {
        if (PatrolLoop) {
            isPatroled = 0;
        } else {
            PatrolEnd = true;
        }
    }
    if (!PatrolEnd) Agent_Target = PatrolPointAt(isPatroled);
}

// The board holding the writing of this point goes to the board place of the point's room.
void CharacterAI::ItagakiBoardPlace(const engine::Transform& point, int index) {
    // The index must be inside the list; ItagakiArrive checks that before calling. The board is
    // found two parents above the writing, so that hierarchy has to be kept in the scene.
    const ObjectList* writings = SceneObjects.get();
    engine::GameObject* writing = writings ? (*writings)[static_cast<size_t>(index)].get() : nullptr;
    engine::Transform* group = writing ? writing->transform().parent() : nullptr;
    engine::Transform* board = group ? group->parent() : nullptr;
    if (!board) return WarnEntry("a board holding its writing");
    const int place = BoardPlace(point.localPosition());
    const SchoolItagakiManager* boards = SchoolItagakiManager::Instance();
    const engine::Transform* at =
        boards && place >= 0 ? boards->ItagakiPos[static_cast<size_t>(place)].get() : nullptr;
    if (!at) return WarnEntry("a board place for its writing point");
    board->setLocalPosition(at->localPosition());
}

void CharacterAI::ItagakiInvoke() {
    const ObjectList* writings = itagakiWritings_ ? itagakiWritings_.get() : SceneObjects.get();
    // Checked again because the list and the number are read a second after they were set.
    if (!writings || ItagakiNum < 0 || static_cast<size_t>(ItagakiNum) >= writings->size()) return;
    if (engine::GameObject* piece = (*writings)[static_cast<size_t>(ItagakiNum)].get()) piece->SetActive(true);
}

// ---- Dancing ----

void CharacterAI::DanceEnd_AIActive() {
    auto* anime = GetComponent<PlayerRig::Abilities::GenericAnime>();
    // A dance whose state name contains NOT01 is stopped here, even if the AI is enabled and the
    // rest is skipped.
    if (anime && anime->m_BaseStateName.find("NOT01") != std::string::npos)
        if (PlayerRig::RigidbodyCharacterController* cc = m_RigidbodyCC.get()) cc->TryStopGenericAnime();
    if (enabled()) return;
    DanceTrigger* spot = DanceTrigger::Instance();
    // The spot is told to end only if it is the one this NPC noted by instance id, so another
    // NPC's dance goes on.
    if (spot && static_cast<int>(spot->gameObject().instanceId()) == DanceTriggerID) spot->DanceEnd();
    if (!m_IsRendered) m_IsRendered = gameObject().GetComponentInChildren<IsRendered>(true);
    if (IsRendered* probe = m_IsRendered.get()) probe->setEnabled(true);
    Disabled = true;
    // The values saved before the dance must be back before OnEnable, which starts the AI again
    // from them.
    SitFlag = SitFlagBU;
    isActionMode = isActionModeBU;
    OnEnable();
    setEnabled(true);
}

void CharacterAI::DanceRotateRestartInvoke() {
    if (isActionMode == Action::DanceRotate) Invoke(&CharacterAI::DanceRotateRestart, kDanceRestartDelay);
}

void CharacterAI::DanceRotateRestart() {
    // The mode may have changed during the 3.1 seconds of delay, and then the dance must not start
    // again.
    if (isActionMode != Action::DanceRotate) return;
    if (PlayerRig::RigidbodyCharacterController* cc = m_RigidbodyCC.get())
        cc->TryStartGenericAnime("DanceRotate", "DanceRotate", false, false, false);
}

}  // namespace game
