// NPC movement: the patrol step along PatrolPoint (nav mesh or direct point-to-point moves), the
// hand-over between the nav agent and the character controller, direct moves toward a seen target,
// the pursuit step with its line-of-sight bursts and path requests, the two stuck tests, and the
// coarse jumps of hidden NPCs with their spreading offsets and their pull-back near the player.
// Distances compared here are squared unless a comment says otherwise.
#include <cmath>
#include <string>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/anim/SplineMove.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshHit.h"
#include "engine/nav/NavMeshPath.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/character/rig/AIAgent.h"
#include "game/character/rig/Ability.h"
#include "game/character/rig/RigidbodyCharacterController.h"
#include "game/conversation/ChatEvent.h"
#include "game/core/SystemManager.h"
#include "game/npc/CharacterAI.h"
#include "game/npc/IsRendered.h"

namespace game {

namespace {

using engine::Vec2;
using engine::Vec3;
using Controller = PlayerRig::RigidbodyCharacterController;
using Mode = CharacterAI::PatrolMode;

// The stuck tests' "has not moved" limit (|dx| + |dz|, plain distance).
constexpr float kStuckMoveLimit = 1;
constexpr float kPursuitStuckSeconds = 2;
constexpr float kPointStuckSeconds = 3;
// A point patroller whose agent drifted this far above or below its body gets the agent put back.
constexpr float kAgentHeightSlip = 1.5f;
// Nearest mesh point searched around the body for an agent with an invalid path.
constexpr float kWarpRadiusPatrol = 4;
constexpr float kWarpRadiusStart = 2;
// Chasing this long arms an attack on the move.
constexpr float kAttackOnMovingSeconds = 2;
// Direct moves per clear sighting of the target, after the first.
constexpr int kGotoBurst = 9;
// The line of sight runs this high above the feet of both ends.
constexpr float kSightHeight = 1;
// A player standing this much higher than an NPC without its controller is not walked at directly.
constexpr float kPlayerAboveLimit = 1;
// Path requests aim this much above the target.
constexpr float kDestinationLift = 0.1f;
// An escort keeps its seat while its charge is nearer than this.
constexpr float kEscortSeatKeep = 50;
// A coarse mover only checks the player's view on the player's level (plain height difference).
constexpr float kCoarseLevelHeight = 2;
// Point patrols stuck on their way switch to the agent with these settings.
constexpr float kStuckAgentMinSpeed = 1;
constexpr float kStuckAgentStopping = 0.5f;
// Speed factors of the direct moves and the coarse jump per seat index.
constexpr float kPatrolKinematicFactor = 4;
constexpr float kGotoKinematicFactor = 2;
constexpr float kGotoForwardFactor = 2;
constexpr float kCoarseJumpPerSeat = 4;
constexpr float kSteerNormaliseMin = 0.00001f;
constexpr float kGotoHearing = 20;
// The speed-up trigger gives the agent this many times the NPC's speed.
constexpr float kAgentSpeedPerSpeed = 3;

float SqrDistance(const Vec3& a, const Vec3& b) {
    const Vec3 d = a - b;
    return glm::dot(d, d);
}

bool MovedSince(const Vec3& now, const Vec3& before) {
    return std::abs(now.x - before.x) + std::abs(now.z - before.z) > kStuckMoveLimit;
}

// Squared distance to the player's position of this frame; without a world manager, infinitely far.
float SqrDistancePlayer(const Vec3& p) {
    const SystemManager* sm = SystemManager::Instance();
    if (!sm) return INFINITY;
    return SqrDistance(p, Vec3(sm->Mx, sm->My, sm->Mz));
}

// Layers the line of sight passes through: the characters, enemies, breakables, and the area volumes
// with the camera's probe that meets them.
int SightMask() {
    int mask = engine::Physics::kDefaultRaycastLayers;
    for (const char* layerName : {"Player", "Enemy", "DestroyObject", "AreaVolume"}) {
        const int layer = engine::Layers::NameToLayer(layerName);
        if (layer >= 0) mask &= ~(1 << layer);
    }
    return mask;
}

bool IsOn(const engine::Component* c) {
    return c && c->enabled();
}

void SetOn(engine::Component* c, bool on) {
    if (c && c->enabled() != on) c->setEnabled(on);
}

bool IsActive(const PlayerRig::Ability* a) {
    return a && a->m_Active;
}

bool PatrolRuns(const CharacterAI& ai) {
    return ai.Patrol && !ai.PatrolEnd;
}

// Faces a point at the body's own height.
void FaceFlat(engine::Transform& body, const Vec3& target) {
    const Vec3 at(target.x, body.position().y, target.z);
    if (SqrDistance(at, body.position()) > 0) body.LookAt(at);
}

bool PathInvalid(const engine::NavMeshAgent& agent) {
    return agent.pathStatus() == engine::NavMeshPathStatus::PathInvalid;
}

// Puts an agent with an invalid path on the nearest mesh point within a radius of the body.
bool WarpToMesh(engine::NavMeshAgent& agent, const Vec3& body, float radius) {
    engine::NavMeshHit hit;
    if (!engine::NavMesh::SamplePosition(body, hit, radius, engine::NavMesh::kAllAreas)) return false;
    return agent.Warp(hit.position);
}

void SetDestinationIfOnMesh(engine::NavMeshAgent& agent, const Vec3& goal) {
    if (agent.isOnNavMesh()) agent.SetDestination(goal);
}

// Speaks a diagnostic line in the NPC's own bubble while GotoLogON is set.
void GotoLog(const CharacterAI& ai, std::string_view text) {
    if (!ai.GotoLogON) return;
    if (ChatEvent* chat = ai.m_chatEvent.get()) chat->Chat(std::string(text), kGotoHearing);
}

// The steering input toward a point: its (x, z) in the body's frame, normalised beyond a local
// distance of 1 and then ramped down close to the goal.
Vec2 SteeringInput(const CharacterAI& ai, const Vec3& target) {
    const Vec3 local = ai.transform().InverseTransformPoint(target);
    Vec2 xz(local.x, local.z);
    const float sqr = glm::dot(xz, xz);
    if (sqr <= 1) return xz;
    const float length = std::sqrt(sqr);
    xz = length <= kSteerNormaliseMin ? Vec2(0) : xz / length;
    if (ai.distance < 1) xz *= ai.m_ArriveRampDownCurve.Evaluate(1 - ai.distance);
    return xz;
}

// The visibility range d of this step, as the distance box measures it.
float CurrentViewRange(const CharacterAI& ai) {
    if (ai.VisibleAlways) return CharacterAI::kViewFar;
    SystemManager* sm = SystemManager::Instance();
    if (!sm) return CharacterAI::kViewFar;
    const Vec3 p = ai.transform().position();
    float far = CharacterAI::kViewFar;
    if (ai.isSniper) {
        if (const engine::Camera* camera = engine::Camera::main()) far = camera->farClipPlane;
    }
    const int npcPlace = static_cast<int>(sm->NowPlace(p));
    return CharacterAI::ViewRange(npcPlace, static_cast<int>(sm->m_CharaPlace), std::abs(p.y - sm->My), far,
                                  SystemManager::FpsMinusDistance);
}

// ---- Patrol parts ----

void EndPatrol(CharacterAI& ai) {
    ai.PatrolEnd = true;
    ai.MoveComplite = true;
    ai.isMoveMode = CharacterAI::MoveMode::None;
    ai.Patrol = false;
    if (IsOn(ai.m_RigidbodyCC.get())) ai.StopMove();
    if (ai.SitDisableColFlag && ai.isActionMode == CharacterAI::ActionMode::ColliderOff) {
        ai.SitDisableColFlag = false;
        ai.ActiveCol(true);
        ai.isActionMode = CharacterAI::ActionMode::None;
    }
    ai.CheckComplite();
}

// One random point, then the patrol ends there (or starts over at it when it loops).
void PickRandomPatrolPoint(CharacterAI& ai) {
    const int count = ai.PatrolPointCount();
    // The list is the running timetable entry's: the NPC takes its own copy before cutting it down
    // to the drawn point, so that the entry keeps all its points for its next run.
    ai.PatrolPoint = ai.PatrolPoint.Copy();
    CharacterAI::TransformList& points = ai.PatrolPoint.Ensure();
    if (points.empty() || count < 1) return;
    const int r = engine::Random::Range(0, count - 1);
    points[0] = points[static_cast<size_t>(r)];
    ai.Agent_Target = points[0];
    if (points.size() >= 2) points[1] = nullptr;
    ai.isPatrolMode = Mode::NavMesh;
}

void StartPatrolAgent(CharacterAI& ai, const engine::Transform& target) {
    engine::NavMeshAgent* agent = ai.m_Agent.get();
    if (!agent) return;
    if (!agent->enabled()) ai.NavMeshSwitch();
    if (PathInvalid(*agent) && WarpToMesh(*agent, ai.transform().position(), kWarpRadiusPatrol)) {
        if (!ai.gameObject().activeSelf()) ai.gameObject().SetActive(true);
    }
    SetOn(agent, true);
    SetDestinationIfOnMesh(*agent, target.position());
}

// The start of a patrol; false when it has no point to go to (the patrol then ends).
bool StartPatrol(CharacterAI& ai) {
    if (ai.NavMeshFlag) {
        ai.isPatrolMode = Mode::NavMesh;
        ai.NavMeshFlag = false;
    }
    Controller* cc = ai.m_RigidbodyCC.get();
    if (PlayerRig::Ability* sit = ai.m_Sit.get(); IsActive(sit)) {
        sit->StopAbility();
        if (cc) cc->TryStopAllGeneric();
        // Standing up gives the body back to physics; one off screen goes back to its frozen state,
        // which the coarse walk moves by its agent.
        ai.IsRenderedCheck();
    }
    ai.isPatroled = 0;
    ai.Agent_Target = ai.PatrolPointAt(0);
    if (ai.isPatrolMode == Mode::NavMeshRandom) PickRandomPatrolPoint(ai);
    const engine::Transform* first = ai.Agent_Target.get();
    if (!first) {
        engine::LogWarning("CharacterAI: {} has no first patrol point; the patrol ends", ai.name());
        EndPatrol(ai);
        return false;
    }
    if (ai.isPatrolMode == Mode::NavMesh) {
        StartPatrolAgent(ai, *first);
    } else if (IsRendered* probe = ai.m_IsRendered.get()) {
        probe->isNavMesh = false;
    }
    if (!cc) return true;
    if (ai.isActionMode == CharacterAI::ActionMode::DanceRotate)
        cc->TryStartGenericAnime("DanceRotate", "DanceRotate", false, true, false);
    if (ai.isActionMode == CharacterAI::ActionMode::Dancing)
        cc->TryStartGenericAnime("Dancing", "Dancing", false, true, false);
    return true;
}

// A direct point-to-point move: kinematic (body moved by hand) or steered through the controller.
void PointPatrolMove(CharacterAI& ai, const engine::Transform& target) {
    SetOn(ai.m_Agent.get(), false);
    SetOn(ai.m_naveMeshAgentBridge.get(), false);
    Controller* cc = ai.m_RigidbodyCC.get();
    SetOn(ai.m_Animator.get(), IsOn(cc));
    if (ai.distance <= CharacterAI::kArriveDistance) return;

    engine::Rigidbody* body = ai.m_Rigidbody.get();
    engine::CapsuleCollider* col = ai.m_CapsuleCollider.get();
    const bool spinning = ai.isActionMode == CharacterAI::ActionMode::DanceRotate;
    if (!IsOn(cc) || spinning || (body && body->isKinematic)) {
        engine::Transform& t = ai.transform();
        FaceFlat(t, target.position());
        if (!spinning && col && !col->isTrigger) {
            if (body) body->isKinematic = true;
            col->setEnabled(false);
        }
        const float step =
            engine::Time::deltaTime() * ai.Speed * kPatrolKinematicFactor * static_cast<float>(ai.LoopControlBai);
        t.setPosition(engine::math::MoveTowards(t.position(), target.position(), step));
        ai.pos = t.position();
        if (ai.LoopControl) ai.LoopControlRangeEnterCheck(CurrentViewRange(ai));
        return;
    }
    if (col && !col->isTrigger) {
        if (body) body->isKinematic = false;
        col->setEnabled(true);
    }
    const Vec2 steer = SteeringInput(ai, target.position());
    cc->Move(steer.x * ai.Speed, steer.y * ai.Speed, ai.transform().rotation());
}

// A hidden mover's jump to its next point: a fixed distance, not scaled by time.
void CoarseJump(CharacterAI& ai, const engine::Transform& next) {
    engine::Transform& t = ai.transform();
    FaceFlat(t, next.position());
    const float jump = ai.Speed + kCoarseJumpPerSeat * static_cast<float>(ai.idSpeed);
    t.setPosition(engine::math::MoveTowards(t.position(), next.position(), jump));
    // The pull-back test looks at where the jump landed.
    ai.pos = t.position();
    ai.LoopControlRangeEnterCheck(CurrentViewRange(ai));
}

// Arrival at the current point: on to the next one, round again, or the end of the patrol.
void NextPatrolPoint(CharacterAI& ai) {
    ++ai.isPatroled;
    if (ai.isPatroled >= ai.PatrolPointCount() || !ai.PatrolPointAt(ai.isPatroled)) {
        if (!ai.PatrolLoop) {
            EndPatrol(ai);
            return;
        }
        ai.isPatroled = 0;
    }
    ai.Agent_Target = ai.PatrolPointAt(ai.isPatroled);
    const engine::Transform* next = ai.Agent_Target.get();
    if (!next) {
        engine::LogWarning("CharacterAI: {} loops a patrol without a first point; the patrol ends", ai.name());
        EndPatrol(ai);
        return;
    }
    if (ai.isPatrolMode == Mode::NavMesh) {
        engine::NavMeshAgent* agent = ai.m_Agent.get();
        if (!agent) return;
        if (!agent->enabled()) ai.NavMeshSwitch();
        SetDestinationIfOnMesh(*agent, next->position());
        return;
    }
    if (ai.isPatrolMode != Mode::Point) return;
    if (ai.LoopControl) {
        CoarseJump(ai, *next);
    } else if (!IsOn(ai.m_RigidbodyCC.get())) {
        ai.TrmHosei();
    }
}

// ---- Pursuit parts ----

// An escort that sits or sleeps keeps its place while its goal is to stay by its charge or while
// the charge is near; true when the pursuit step ends here.
bool EscortKeepsSeat(CharacterAI& ai) {
    const bool escorting =
        ai.isMoveMode == CharacterAI::MoveMode::Defend || ai.isPurposeMode == CharacterAI::PurposeMode::Defender;
    if (!escorting || !ai.DefendHuman) return false;
    PlayerRig::Ability* sit = ai.m_Sit.get();
    PlayerRig::Ability* sleep = ai.m_Sleep.get();
    if (!IsActive(sit) && !IsActive(sleep)) return false;
    if (ai.isDefendCharaSleep || ai.isDefendCharaSit || ai.isDefendCharaDrive) return true;
    if (const engine::GameObject* charge = ai.DefendCharacter.get()) {
        if (SqrDistance(charge->transform().position(), ai.transform().position()) < kEscortSeatKeep) return true;
    }
    if (sit) sit->StopAbility();
    if (sleep) sleep->StopAbility();
    return false;
}

void AttackOnTheMove(CharacterAI& ai) {
    ai.AttackOnMovingCnt += engine::Time::deltaTime();
    if (ai.AttackOnMovingCnt <= kAttackOnMovingSeconds) return;
    if (!ai.HasWeaponChecked) ai.HasWeaponCheck();
    if (!ai.HasWeapon) return;
    ai.AttackOnMovingCnt = 0;
    ai.waitcnt = ai.AttackWait + 1;
    ai.Attack();
}

bool ClearLineTo(const CharacterAI& ai, const engine::Transform& target) {
    static const int mask = SightMask();
    const Vec3 from = ai.transform().position() + Vec3(0, kSightHeight, 0);
    const Vec3 to = target.position() + Vec3(0, kSightHeight, 0);
    if (engine::Physics::Linecast(from, to, mask)) return false;
    if (IsOn(ai.m_RigidbodyCC.get())) return true;
    const SystemManager* sm = SystemManager::Instance();
    return !sm || sm->My - ai.transform().position().y <= kPlayerAboveLimit;
}

// Direct moves while the agent has no path: the rest of a burst, or a new burst after a clear
// sighting. False when the agent has to find the way.
bool PursueDirectly(CharacterAI& ai, const engine::Transform& target) {
    if (PatrolRuns(ai)) return false;
    const engine::NavMeshAgent* agent = ai.m_Agent.get();
    const bool directPossible = !agent || !agent->enabled() || !agent->hasPath() || agent->pathPending();
    if (!directPossible) return false;
    if (ai.GotoCnt > 0) {
        --ai.GotoCnt;
        ai.Goto();
        return true;
    }
    if (!ClearLineTo(ai, target)) return false;
    ai.GotoCnt = kGotoBurst;
    ai.Goto();
    return true;
}

// A new path when the target moved since the last request or the current path has no corners.
void RequestPath(CharacterAI& ai, const engine::Transform& target) {
    engine::NavMeshAgent* agent = ai.m_Agent.get();
    if (!agent) return;
    const Vec3 goal = target.position();
    // A path with corners is exactly one the agent has (its corner list is empty without one).
    if (goal == ai.Agent_TargetPosOld && agent->hasPath()) return;
    SetOn(agent, true);
    if (PathInvalid(*agent)) return;
    const bool controlled = IsOn(ai.m_RigidbodyCC.get());
    SetOn(ai.m_naveMeshAgentBridge.get(), controlled);
    agent->updatePosition = !controlled;
    if (controlled) {
        agent->setNextPosition(ai.transform().position());
        agent->setVelocity(Vec3(0));
    }
    SetDestinationIfOnMesh(*agent, goal + Vec3(0, kDestinationLift, 0));
    ai.Agent_TargetPosOld = goal;
    if (ai.GotoLogON) GotoLog(ai, "NavMeshで移動してるよ！" + target.name());
}

// Every 2 s: a fighter that has not moved re-checks its attackers; a stuck patroller without a path
// hands its next point to the agent.
void PursuitStuckTest(CharacterAI& ai) {
    ai.TimePositionSame += engine::Time::deltaTime();
    if (ai.TimePositionSame <= kPursuitStuckSeconds) return;
    ai.TimePositionSame = 0;
    const Vec3 here = ai.transform().position();
    if (MovedSince(here, ai.PositionSame)) {
        ai.PositionSame = here;
        return;
    }
    engine::NavMeshAgent* agent = ai.m_Agent.get();
    const bool hasPath = agent && agent->hasPath();
    const bool fighting =
        ai.isMoveMode == CharacterAI::MoveMode::Defend || ai.isMoveMode == CharacterAI::MoveMode::Attack;
    if ((hasPath || !PatrolRuns(ai)) && fighting) {
        if (!IsOn(ai.m_RigidbodyCC.get()) && hasPath && !agent->updatePosition) agent->updatePosition = true;
        ai.AttackerCheck();
        if (ai.GetAttacker() && ai.HasWeapon) {
            ai.ChangeMoveMode(CharacterAI::MoveMode::Attack);
            return;
        }
        const bool defending = ai.isMoveMode == CharacterAI::MoveMode::Defend && ai.DefendHuman;
        if (!hasPath && defending && ai.DefendCharacter && ai.HasWeapon)
            ai.NavMeshStart(&ai.DefendCharacter->transform());
    }
    if (!hasPath && PatrolRuns(ai) && ai.isPatroled + 1 < ai.PatrolPointCount()) {
        ai.StopMove();
        ai.isPatrolMode = Mode::NavMesh;
        ai.Agent_Target = ai.PatrolPointAt(ai.isPatroled + 1);
        if (engine::Transform* next = ai.Agent_Target.get()) ai.NavMeshStart(next);
    }
}

// The spreading offset of a student by seat index.
Vec3 SeatOffset(int idSpeed) {
    static constexpr float kTable[16][2] = {
        {0, 0},        {0.3f, 0}, {0, 0.3f}, {0.3f, 0.3f}, {-0.3f, 0},   {0, -0.3f},    {-0.3f, -0.3f}, {0.3f, -0.3f},
        {-0.3f, 0.3f}, {0.6f, 0}, {0, 0.6f}, {0.6f, 0.3f}, {0.3f, 0.6f}, {-0.3f, 0.6f}, {0.3f, -0.6f},  {0.6f, -0.3f}};
    if (idSpeed < 0 || idSpeed >= 16) return Vec3(0);
    return Vec3(kTable[idSpeed][0], 0, kTable[idSpeed][1]);
}

}  // namespace

// ---- The patrol step ----

void CharacterAI::PatrolStep() {
    if (!Patrol || PatrolEnd || PatrolPointCount() < 1) return;
    if (isPatroled == -1 && !StartPatrol(*this)) return;
    const engine::Transform* target = Agent_Target.get();
    if (!target) {
        engine::LogWarning("CharacterAI: {} lost its patrol target; the patrol ends", name());
        EndPatrol(*this);
        return;
    }
    distance = SqrDistance(transform().position(), target->position());
    if (isPatrolMode == PatrolMode::NavMesh) {
        // The controller's nav bridge walks the body along the agent's path while the controller is on.
        if (engine::NavMeshAgent* agent = m_Agent.get()) agent->updatePosition = !IsOn(m_RigidbodyCC.get());
    } else if (isPatrolMode == PatrolMode::Point) {
        PointPatrolMove(*this, *target);
        SamePositionCheck();
    }
    // A spline path (Path) and PointRandom are moved by their mover.
    const bool arrives = isPatrolMode == PatrolMode::NavMesh || isPatrolMode == PatrolMode::Point;
    if (arrives && Agent_Target && distance <= kArriveDistance && PatrolCnt <= 0) NextPatrolPoint(*this);
}

// ---- Agent and controller ----

void CharacterAI::NavMeshStart(engine::Transform* target) {
    if (!target) {
        engine::LogWarning("CharacterAI: {} was sent to no target", name());
        return;
    }
    Agent_Target = target;
    engine::NavMeshAgent* agent = m_Agent.get();
    if (!agent) return;
    agent->updatePosition = !IsOn(m_RigidbodyCC.get());
    const bool navMesh = isPatrolMode == PatrolMode::NavMesh;
    if (navMesh && (!agent->enabled() || !IsOn(m_naveMeshAgentBridge.get()))) NavMeshSwitch();
    if (!navMesh) return;
    SetOn(agent, true);
    if (PathInvalid(*agent)) WarpToMesh(*agent, transform().position(), kWarpRadiusStart);
    if (!PathInvalid(*agent)) SetDestinationIfOnMesh(*agent, target->position());
}

void CharacterAI::NavMeshSwitch(bool /*SW*/, bool /*AnimatorSW*/) {
    engine::NavMeshAgent* agent = m_Agent.get();
    if (!agent) return;
    SetOn(agent, true);
    engine::Rigidbody* body = m_Rigidbody.get();
    Controller* cc = m_RigidbodyCC.get();
    const bool frozen = body && body->constraints == engine::RigidbodyConstraints::FreezeAll;
    if (frozen) {
        // A hidden body on a path is dragged along by its agent alone.
        if (agent->enabled() && agent->hasPath()) {
            agent->updatePosition = true;
            SetOn(m_naveMeshAgentBridge.get(), false);
            SetOn(cc, false);
            SetOn(m_Animator.get(), false);
        }
        return;
    }
    const Vec3 here = transform().position();
    if (!agent->updatePosition) agent->setNextPosition(here);
    agent->updatePosition = !IsOn(cc);
    agent->setNextPosition(here);
    SetOn(agent, true);
    SetOn(m_naveMeshAgentBridge.get(), agent->enabled());
    if (body) body->isKinematic = false;
    SetOn(cc, true);
    engine::CapsuleCollider* col = m_CapsuleCollider.get();
    if (body && body->useGravity && col && !col->enabled()) {
        col->isTrigger = false;
        col->setEnabled(true);
    }
    SetOn(m_Animator.get(), true);
    if (engine::SplineMove* mover = m_spmove.get()) mover->Stop();
}

// ---- Direct moves ----

void CharacterAI::Goto() {
    engine::NavMeshAgent* agent = m_Agent.get();
    if (agent && agent->hasPath() && !agent->pathPending()) {
        GotoCnt = 0;  // the agent is in charge
        return;
    }
    SetOn(agent, false);
    SetOn(m_naveMeshAgentBridge.get(), false);
    const engine::Transform* target = Agent_Target.get();
    if (!target) return;
    engine::Transform& t = transform();
    distance = SqrDistance(t.position(), target->position());
    Controller* cc = m_RigidbodyCC.get();
    engine::Rigidbody* body = m_Rigidbody.get();
    if (distance > kArriveDistance) {
        if (!IsOn(cc) || (body && body->isKinematic)) {
            FaceFlat(t, target->position());
            // A coarse mover steps once in LoopControlBai physics steps: its move makes up for the
            // others, as a coarse patrol's does, or it would crawl to its goal while out of view.
            const float step =
                engine::Time::deltaTime() * Speed * kGotoKinematicFactor * static_cast<float>(LoopControlBai);
            t.setPosition(engine::math::MoveTowards(t.position(), target->position(), step));
            GotoLog(*this, "Gotoで移動してるよ！ ");
        } else {
            engine::CapsuleCollider* col = m_CapsuleCollider.get();
            if (col && !col->isTrigger) {
                col->setEnabled(true);
                if (body) body->isKinematic = false;
            }
            if (Speed <= 0) Speed = 1;
            const Vec2 steer = SteeringInput(*this, target->position());
            cc->Move(steer.x * Speed, steer.y * Speed * kGotoForwardFactor, t.rotation());
            if (GotoLogON)
                GotoLog(*this, "Gotoで移動してるよ！ 移動中(残り距離 " + std::to_string(distance) +
                                   ") speed=" + std::to_string(Speed));
        }
        if (agent) {
            agent->updatePosition = !IsOn(cc);
            agent->setNextPosition(t.position());
        }
    } else if (IsOn(cc)) {
        if (agent) agent->updatePosition = false;
        StopMove();
        if (agent) agent->setNextPosition(t.position());
        GotoLog(*this, "Gotoで移動してるよ！ 到着");
    }
    if (agent) agent->setVelocity(Vec3(0));
}

// ---- Pursuit ----

void CharacterAI::AllMove() {
    if (EscortKeepsSeat(*this)) return;
    const engine::NavMeshAgent* agent = m_Agent.get();
    const engine::Transform* target = Agent_Target.get();
    const bool agentOn = agent && agent->enabled();
    const bool hasPath = agent && agent->hasPath();
    const bool pending = agent && agent->pathPending();
    bool direct = false;
    if (target && (agentOn || !hasPath) && !pending) {
        if (isMoveMode == MoveMode::Chase) AttackOnTheMove(*this);
        direct = PursueDirectly(*this, *target);
        if (!direct) RequestPath(*this, *target);
    }
    PursuitStuckTest(*this);
}

// ---- Stuck test of point patrols ----

void CharacterAI::SamePositionCheck() {
    TimePositionSame += engine::Time::deltaTime();
    if (TimePositionSame <= kPointStuckSeconds) return;
    TimePositionSame = 0;
    engine::Transform& t = transform();
    const Vec3 here = t.position();
    if (MovedSince(here, PositionSame)) {
        PositionSame = here;
        return;
    }
    engine::NavMeshAgent* agent = m_Agent.get();
    if (agent && agent->enabled() && std::abs(agent->nextPosition().y - here.y) > kAgentHeightSlip) {
        agent->setNextPosition(here);
        return;
    }
    if (!Patrol || PatrolEnd || isPatrolMode == PatrolMode::NavMesh) {
        if (isPurposeMode == PurposeMode::Defender || isPurposeMode == PurposeMode::Attacker) {
            AttackerCheck();
            if (GetAttacker()) ChangeMoveMode(MoveMode::Attack);
        }
        return;
    }
    const engine::GameObject* model = Mesh.get();
    if (model && !model->activeSelf()) {
        // Nobody sees a hidden patroller: it is simply put on the point it was heading for.
        const engine::Transform* current = PatrolPointAt(isPatroled);
        if (!current) return;
        if (Controller* cc = m_RigidbodyCC.get(); IsOn(cc)) {
            cc->SetPosition(current->position());
        } else {
            t.setPosition(current->position());
        }
        return;
    }
    engine::Transform* next = PatrolPointAt(isPatroled + 1);
    if (!next) return;
    isPatrolMode = PatrolMode::NavMesh;
    Agent_Target = next;
    StopMove();
    if (agent) {
        if (agent->speed < kStuckAgentMinSpeed) agent->speed = kStuckAgentMinSpeed;
        agent->stoppingDistance = kStuckAgentStopping;
    }
    NavMeshStart(next);
}

// ---- Coarse movers ----

void CharacterAI::LoopControlRangeEnterCheck(float range) {
    const SystemManager* sm = SystemManager::Instance();
    if (!sm) return;
    if (std::abs(pos.y - sm->My) > kCoarseLevelHeight) return;
    const float half = range / 2;
    if (std::abs(pos.x - sm->Mx) >= half || std::abs(pos.z - sm->Mz) >= half || isPatroled < 1) return;
    const engine::Transform* previous = PatrolPointAt(isPatroled - 1);
    if (!previous) return;
    // Only a mover that came nearer to the player than its previous point is pulled back.
    if (SqrDistancePlayer(pos) >= SqrDistancePlayer(previous->position())) return;
    engine::Transform& t = transform();
    t.setPosition(previous->position());
    if (isPatroled >= 3) {
        const engine::Transform* before = PatrolPointAt(isPatroled - 2);
        if (before && SqrDistancePlayer(previous->position()) < SqrDistancePlayer(before->position())) {
            t.setPosition(before->position());
            --isPatroled;
            Agent_Target = PatrolPointAt(isPatroled);
        }
    }
    TrmHosei();
    if (Controller* cc = m_RigidbodyCC.get()) cc->SetPosition(t.position());
    LoopControl = false;
    LoopControlBai = 1;
}

void CharacterAI::TrmHosei() {
    const Vec3 offset = SeatOffset(idSpeed);
    if (offset == Vec3(0)) return;
    engine::Transform& t = transform();
    t.setPosition(t.position() + offset);
}

// ---- Speed ----

void CharacterAI::SetSpeed(float spd) {
    if (engine::NavMeshAgent* agent = m_Agent.get()) agent->speed = spd * kAgentSpeedPerSpeed;
    Speed = spd;
}

}  // namespace game
