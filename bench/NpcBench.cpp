// The NPC benchmark: 150 NPC bodies walking two-point patrols on the world scene's nav mesh, timed as
// whole world steps (one fixed step per frame), beside the same bodies and agents run on Bullet and
// DetourCrowd directly. The NPC work is the world step with the NPCs less the same world without them.
#include "bench/NpcBench.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <btBulletDynamicsCommon.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/crowd/BareLibraries.h"
#include "engine/core/Engine.h"
#include "engine/core/FloatMode.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshCache.h"
#include "engine/nav/NavMeshHit.h"
#include "engine/nav/NavSystem.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/character/SitObject.h"
#include "game/character/rig/Ability.h"
#include "game/core/SaveGameManager.h"
#include "game/core/SystemManager.h"
#include "game/character/CharacterStatus.h"
#include "game/character/rig/Inventory.h"
#include "game/npc/CharacterAI.h"
#include "game/npc/IsRendered.h"

namespace bench {
namespace {

using engine::Vec3;
using Clock = std::chrono::steady_clock;

constexpr int kNpcs = 150;
// The scaling case's crowds, and the crowd capacity that holds the largest.
constexpr int kScaleCounts[] = {150, 300, 600};
constexpr int kScaleCapacity = 1024;
constexpr int kOnScreen = 25;
constexpr float kStep = 0.02f;
constexpr int kStartFrames = 64;  // the world scene's start-up work and every frame slot once
constexpr int kWarmSteps = 100;
constexpr int kSteps = 600;
constexpr int kRounds = 3;
constexpr double kAllowedOverhead = 0.25;
constexpr double kStepBudgetMs = 1.0;
constexpr const char* kBodyTemplate = "Character/NPCBody";

// Where the played body stands when the world starts, and the hidden band well outside its box.
const Vec3 kPlayer{120, 0, 20};

struct NpcPlan {
    Vec3 start, goal;
};

// The bodies as the timed world steps left them, for the bare run to start from.
struct BodyState {
    Vec3 position, goal;
    float speed = 0;
    bool simulated = false;  // a dynamic rigid body (not frozen off screen)
    // The agent's steering as the world left it (none for a hidden body), so both sides steer alike.
    engine::ObstacleAvoidanceType avoidance = engine::ObstacleAvoidanceType::HighQualityObstacleAvoidance;
    bool seated = false;  // on a chair: a body held in place, no agent
};

struct WorldResult {
    bool ok = false;
    double stepMs = 0;
    int onScreen = 0, shown = 0, coarse = 0, walking = 0;
    int fighting = 0, fleeing = 0;
    size_t queueMax = 0;  // the longest the delayed-call queue grew while timed
    std::vector<BodyState> bodies;
};

struct CaseRow {
    std::string name;
    int npcs = kNpcs;
    WorldResult world;
    double emptyMs = 0;
    double bareMs = 0;
};

class Dice {
public:
    explicit Dice(uint32_t seed) : rng_(seed) {}
    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }

private:
    std::mt19937 rng_;
};

bool OnMesh(const Vec3& around, Vec3& out) {
    engine::NavMeshHit hit;
    if (!engine::NavMesh::SamplePosition(around, hit, 3.0f, engine::NavMesh::kAllAreas)) return false;
    out = hit.position;
    return true;
}

Vec3 PointNear(Dice& dice, const Vec3& centre, float reach) {
    Vec3 p = centre;
    for (int tries = 0; tries < 16; ++tries)
        if (OnMesh(centre + Vec3(dice.Uniform(-reach, reach), 0, dice.Uniform(-reach, reach)), p)) return p;
    return p;
}

// Every world of the benchmark loads the same scene: its nav mesh is built once for all of them.
engine::NavMeshCache& SharedMeshes() {
    static engine::NavMeshCache meshes;
    return meshes;
}

std::unique_ptr<engine::Engine> MakeEngine() {
    auto e = std::make_unique<engine::Engine>();
    if (engine::NavSystem* nav = e->system<engine::NavSystem>()) nav->cache().ShareMemoryWith(SharedMeshes());
    return e;
}

// A school morning: a few in front of the camera, the rest far behind it (beyond the 45 m box).
std::vector<NpcPlan> MorningLayout(int count = kNpcs) {
    Dice dice(12345);
    std::vector<NpcPlan> plans;
    for (int i = 0; i < count; ++i) {
        const bool near = i < kOnScreen;
        const Vec3 centre = near ? kPlayer + Vec3(dice.Uniform(-7, 7), 0, dice.Uniform(8, 22))
                                 : kPlayer + Vec3(dice.Uniform(-70, 70), 0, -dice.Uniform(60, 140));
        const Vec3 start = PointNear(dice, centre, 2);
        plans.push_back({start, PointNear(dice, start, near ? 5.0f : 10.0f)});
    }
    return plans;
}

// A riot: 40 NPCs around the player that chase and strike it, 30 that flee from it.
constexpr int kRioters = 40;
constexpr int kFleeing = 30;
constexpr int kHitEvery = 50;  // steps: a hit and its alert every second
std::vector<NpcPlan> RiotLayout() {
    Dice dice(4242);
    std::vector<NpcPlan> plans;
    for (int i = 0; i < kRioters + kFleeing; ++i) {
        const float d = i < kRioters ? dice.Uniform(4, 15) : dice.Uniform(3, 10);
        const float a = dice.Uniform(0, 6.283f);
        const Vec3 start = PointNear(dice, kPlayer + Vec3(d * std::sin(a), 0, d * std::cos(a)), 1.5f);
        plans.push_back({start, kPlayer});
    }
    return plans;
}

// For the distance sweep: every body ahead of the camera, from 5 m to 60 m away.
std::vector<NpcPlan> SpreadLayout() {
    Dice dice(777);
    std::vector<NpcPlan> plans;
    for (int i = 0; i < kNpcs; ++i) {
        const float d = 5.0f + 55.0f * static_cast<float>(i) / kNpcs;
        const float a = dice.Uniform(-0.4f, 0.4f);
        const Vec3 start = PointNear(dice, kPlayer + Vec3(d * std::sin(a), 0, d * std::cos(a)), 1.5f);
        plans.push_back({start, PointNear(dice, start, 4.0f)});
    }
    return plans;
}

struct WorldOptions {
    bool skipAI = true;
    int fpsMinusDistance = 0;
    // Every body starts in front of the camera and is moved to its place after a few frames, so each
    // has been seen once and its probe has switched it off.
    bool seenFirst = false;
    int npcs = kNpcs;
    int capacity = engine::NavCrowd::kMaxAgents;  // agents the crowd holds
    // Two classes seated side by side in front of the camera doing their desk actions with props,
    // their teacher walking the blackboard.
    bool classroom = false;
    bool riot = false;  // the first 40 fight the moving player, the rest flee; a hit every second
};

// The classroom case: 16 and 15 students, one teacher.
constexpr int kClassroomStudents = 31;
constexpr int kClassroomWarmSteps = 250;  // seated (2 s) and the desk action with its props

class WorldNpcRun {
public:
    WorldResult Run(const std::vector<NpcPlan>& plans, const WorldOptions& options) {
        WorldResult r;
        engine_ = MakeEngine();
        if (engine::NavSystem* nav = engine_->system<engine::NavSystem>()) nav->setCrowdCapacity(options.capacity);
        if (!engine_->scenes().LoadNow("wkarstvale")) return r;
        engine::Time::setFixedDeltaTime(kStep);
        for (int i = 0; i < kStartFrames; ++i) engine_->Step(kStep);
        if (!game::SystemManager::Instance()) return r;
        // Only the benchmark's bodies walk: the roster's placeholders and the test walkers rest.
        for (const char* group : {"Roster", "NpcWorld"})
            if (engine::GameObject* g = engine::GameObject::Find(group)) g->SetActive(false);
        if (game::SaveGameManager* save = game::SaveGameManager::Instance()) save->SkipAI = options.skipAI;
        game::SystemManager::FpsMinusDistance = options.fpsMinusDistance;
        if (options.classroom ? !SpawnClassroom(options) : !Spawn(plans, options)) return r;
        if (options.riot) StartRiot();
        for (int i = 0; i < (options.classroom ? kClassroomWarmSteps : kWarmSteps); ++i) Step(options);
        r.stepMs = options.npcs > 0 ? TimedNpcSteps(options, r.queueMax) : TimedEmptySteps(options, r.queueMax);
        Census(r);
        r.ok = true;
        game::SystemManager::FpsMinusDistance = 0;
        return r;
    }

    // The world's nav mesh, for the bare run (valid while this run's engine lives).
    const engine::NavMeshData* MeshData() const {
        engine::NavSystem* nav = engine_ ? engine_->system<engine::NavSystem>() : nullptr;
        return nav && nav->mesh() ? &nav->mesh()->data() : nullptr;
    }

private:
    // The timed steps, in functions of their own so a profiler can count them alone: those of the
    // world with the NPCs, and those of the same world without them.
    [[gnu::noipa]] double TimedNpcSteps(const WorldOptions& options, size_t& queueMax) {
        return TimedSteps(options, queueMax);
    }
    [[gnu::noipa]] double TimedEmptySteps(const WorldOptions& options, size_t& queueMax) {
        return TimedSteps(options, queueMax);
    }
    double TimedSteps(const WorldOptions& options, size_t& queueMax) {
        const auto t0 = Clock::now();
        for (int i = 0; i < kSteps; ++i) {
            Step(options);
            queueMax = std::max(queueMax, engine_->calls().pending());
        }
        return std::chrono::duration<double, std::milli>(Clock::now() - t0).count() / kSteps;
    }

    // The world manager eases the penalty back toward 0 on every frame that runs fast enough, so the
    // sweep holds it where the case wants it, as a slow device would.
    void Step(const WorldOptions& options) {
        game::SystemManager::FpsMinusDistance = options.fpsMinusDistance;
        if (options.riot) RiotStep();
        engine_->Step(kStep);
    }

    // The rioters take the player as their attacker and chase it with their fists; the others flee.
    void StartRiot() {
        game::SystemManager* sm = game::SystemManager::Instance();
        player_ = sm ? sm->m_Character : engine::Ref<engine::GameObject>();
        engine::GameObject* player = player_.get();
        if (!player) return;
        for (size_t i = 0; i < npcs_.size(); ++i) {
            game::CharacterAI* ai = npcs_[i].ai.get();
            ai->Patrol = false;
            if (i < static_cast<size_t>(kRioters)) {
                if (auto* inventory = npcs_[i].body->GetComponent<game::PlayerRig::Inventory>())
                    inventory->PickupItem("Fist", 1, true, true);
                // Aggressive: hit or alerted, they fight on rather than flee.
                if (auto* record = npcs_[i].body->GetComponent<game::CharacterStatus>())
                    record->isPersonality = game::CharacterStatus::Personality::Kougeki;
                ai->isPurposeMode = game::CharacterAI::PurposeMode::Attacker;
                ai->AttackerAdd(player);
                ai->Agent_Target = &player->transform();
                ai->ChangeMoveMode(game::CharacterAI::MoveMode::Chase);
            } else {
                ai->AttackerAdd(player);
                ai->ChangeMoveMode(game::CharacterAI::MoveMode::Runaway);
            }
        }
    }

    // The player walks a circle of 6 m around its start; every second an NPC is hit and alerts.
    void RiotStep() {
        engine::GameObject* player = player_.get();
        if (!player) return;
        ++riotSteps_;
        const float a = 0.5f * kStep * static_cast<float>(riotSteps_);
        player->transform().setPosition(kPlayer + Vec3(6 * std::cos(a), 0, 6 * std::sin(a)));
        if (riotSteps_ % kHitEvery != 0 || npcs_.empty()) return;
        game::CharacterAI* hit = npcs_[static_cast<size_t>(riotSteps_ / kHitEvery) % npcs_.size()].ai.get();
        if (hit) hit->OnDamage(player);
    }

    struct Npc {
        engine::Ref<engine::GameObject> body;
        engine::Ref<game::CharacterAI> ai;
        engine::Ref<game::IsRendered> probe;
        engine::Ref<engine::NavMeshAgent> agent;
        Vec3 goal;
    };

    bool Spawn(const std::vector<NpcPlan>& plans, const WorldOptions& options) {
        engine::GameObject* original = engine::Resources::Load(kBodyTemplate);
        if (!original) return false;
        const int count = std::min(options.npcs, static_cast<int>(plans.size()));
        for (int i = 0; i < count; ++i) {
            const NpcPlan& plan = plans[static_cast<size_t>(i)];
            // Seen first: side by side in front of the camera, a row per place on screen.
            const Vec3 row(0.8f * static_cast<float>(i / kOnScreen), 0, 0);
            const Vec3 at = options.seenFirst ? plans[static_cast<size_t>(i % kOnScreen)].start + row : plan.start;
            engine::GameObject* go = engine_->Instantiate(*original, at, engine::Quat(1, 0, 0, 0));
            if (!go) return false;
            go->setName(fmt::format("BenchNpc{}", i));
            Npc npc{go, go->GetComponent<game::CharacterAI>(), go->GetComponentInChildren<game::IsRendered>(),
                    go->GetComponent<engine::NavMeshAgent>(), plan.goal};
            if (!npc.ai || !npc.agent) return false;
            Patrol(*go, *npc.ai, plan);
            npcs_.push_back(std::move(npc));
        }
        if (!options.seenFirst) return true;
        for (int i = 0; i < 5; ++i) engine_->Step(kStep);
        for (size_t i = 0; i < npcs_.size(); ++i) MoveTo(npcs_[i], plans[i].start);
        return true;
    }

    // Seats in two blocks of four by four in front of the camera (the second block one short), each
    // student given its seat and the sit action, then a desk action; the teacher walks two writing points.
    bool SpawnClassroom(const WorldOptions& options) {
        engine::GameObject* original = engine::Resources::Load(kBodyTemplate);
        if (!original) return false;
        const int students = options.npcs > 0 ? kClassroomStudents : 0;
        for (int i = 0; i < students; ++i) {
            const int block = i / 16, place = i % 16;
            const Vec3 at = kPlayer + Vec3(-3.8f + 4.2f * static_cast<float>(block) + 0.9f * static_cast<float>(place % 4),
                                           0, 10.0f + 1.0f * static_cast<float>(place / 4));
            game::SitObject* seat = MakeSeat(fmt::format("BenchSeat{}", i), at);
            engine::GameObject* go = engine_->Instantiate(*original, at, engine::Quat(1, 0, 0, 0));
            if (!go || !seat) return false;
            go->setName(fmt::format("BenchStudent{}", i));
            Npc npc{go, go->GetComponent<game::CharacterAI>(), go->GetComponentInChildren<game::IsRendered>(),
                    go->GetComponent<engine::NavMeshAgent>(), at};
            if (!npc.ai || !npc.agent) return false;
            npc.ai->SitEventObj = seat;
            npc.ai->isActionMode = game::CharacterAI::ActionMode::Sit;
            npc.ai->nextActionMode = game::CharacterAI::ActionMode::SitActionRandom;
            npc.ai->ChangeMoveMode(game::CharacterAI::MoveMode::Action);
            npcs_.push_back(std::move(npc));
        }
        if (students == 0) return true;
        const Vec3 board = kPlayer + Vec3(-1.5f, 0, 8);
        engine::GameObject* go = engine_->Instantiate(*original, board, engine::Quat(1, 0, 0, 0));
        if (!go) return false;
        go->setName("BenchTeacher");
        Npc teacher{go, go->GetComponent<game::CharacterAI>(), go->GetComponentInChildren<game::IsRendered>(),
                    go->GetComponent<engine::NavMeshAgent>(), board + Vec3(3, 0, 0)};
        if (!teacher.ai || !teacher.agent) return false;
        BoardWalk(*teacher.ai, board);
        npcs_.push_back(std::move(teacher));
        return true;
    }

    game::SitObject* MakeSeat(const std::string& name, const Vec3& at) {
        engine::GameObject* go = MakePoint(name, at);
        go->setLayer(engine::Layers::NameToLayer("Sit"));
        go->AddComponent<engine::BoxCollider>()->size = {0.45f, 0.45f, 0.45f};
        auto* seat = go->AddComponent<game::SitObject>();
        seat->SitPosition = &go->transform();
        return seat;
    }

    void BoardWalk(game::CharacterAI& ai, const Vec3& board) {
        points_.push_back(MakePoint("BenchBoardA", board));
        points_.push_back(MakePoint("BenchBoardB", board + Vec3(3, 0, 0)));
        game::CharacterAI::ObjectList pieces;
        for (int i = 0; i < 2; ++i) {
            engine::GameObject* piece = MakePoint(fmt::format("BenchWriting{}", i), board + Vec3(1.5f * i, 1.5f, -0.5f));
            piece->AddComponent<engine::MeshRenderer>();
            piece->SetActive(false);
            pieces.emplace_back(piece);
        }
        game::CharacterAI::TransformList points{
            engine::Ref<engine::Transform>(&points_[points_.size() - 2]->transform()),
            engine::Ref<engine::Transform>(&points_.back()->transform())};
        ai.PatrolPoint = game::SharedData<game::CharacterAI::TransformList>::Make(std::move(points));
        ai.SceneObjects = game::SharedData<game::CharacterAI::ObjectList>::Make(std::move(pieces));
        ai.isPatrolMode = game::CharacterAI::PatrolMode::Point;
        ai.PatrolLoop = true;
        ai.isPatroled = -1;
        ai.ChangeMoveMode(game::CharacterAI::MoveMode::Itagaki);
        ai.Patrol = true;
    }

    // A looping two-point patrol on the nav mesh: the NPC's own walking work.
    void Patrol(engine::GameObject& body, game::CharacterAI& ai, const NpcPlan& plan) {
        points_.push_back(MakePoint(body.name() + "A", plan.start));
        points_.push_back(MakePoint(body.name() + "B", plan.goal));
        game::CharacterAI::TransformList points{
            engine::Ref<engine::Transform>(&points_[points_.size() - 2]->transform()),
            engine::Ref<engine::Transform>(&points_.back()->transform())};
        ai.PatrolPoint = game::SharedData<game::CharacterAI::TransformList>::Make(std::move(points));
        ai.isPatrolMode = game::CharacterAI::PatrolMode::NavMesh;
        ai.PatrolLoop = true;
        ai.Patrol = true;
        ai.isPatroled = -1;
        ai.ChangeMoveMode(game::CharacterAI::MoveMode::Goto);
    }

    engine::GameObject* MakePoint(const std::string& name, const Vec3& at) {
        engine::GameObject* p = engine_->CreateGameObject(name);
        p->transform().setPosition(at);
        return p;
    }

    static void MoveTo(Npc& npc, const Vec3& at) {
        engine::GameObject* body = npc.body.get();
        if (!body) return;
        body->transform().setPosition(at);
        if (npc.agent) npc.agent->Warp(at);
        if (auto* rb = body->GetComponent<engine::Rigidbody>()) rb->setVelocity(Vec3(0, 0, 0));
    }

    void Census(WorldResult& r) const {
        for (const Npc& npc : npcs_) {
            const game::CharacterAI* ai = npc.ai.get();
            const game::IsRendered* probe = npc.probe.get();
            const engine::NavMeshAgent* agent = npc.agent.get();
            const engine::GameObject* body = npc.body.get();
            if (!ai || !agent || !body) continue;
            if (probe && probe->_isRendered) ++r.onScreen;
            if (ai->Mesh && ai->Mesh->activeSelf()) ++r.shown;
            if (ai->LoopControl) ++r.coarse;
            if (agent->hasPath()) ++r.walking;
            if (ai->isAttacker()) ++r.fighting;
            if (ai->isMoveMode == game::CharacterAI::MoveMode::Runaway) ++r.fleeing;
            const auto* rb = body->GetComponent<engine::Rigidbody>();
            const bool simulated = rb && !rb->isKinematic && rb->constraints != engine::RigidbodyConstraints::FreezeAll;
            const engine::Transform* target = ai->Agent_Target.get();
            const auto* sit = dynamic_cast<const game::PlayerRig::Ability*>(body->GetComponent(std::string_view("Sit")));
            r.bodies.push_back({body->transform().position(), target ? target->position() : npc.goal, agent->speed,
                                simulated, agent->obstacleAvoidanceType, sit && sit->m_Active});
        }
    }

    std::unique_ptr<engine::Engine> engine_;
    std::vector<Npc> npcs_;
    std::vector<engine::Ref<engine::GameObject>> points_;
    engine::Ref<engine::GameObject> player_;
    long riotSteps_ = 0;
};

// The same bodies and agents on Bullet and DetourCrowd directly: simulated bodies are capsules that
// take the agents' velocities and feed their positions back; frozen ones are left to their agents.
class BareNpcRun {
public:
    bool Setup(const engine::NavMeshData& data, const std::vector<BodyState>& bodies, int capacity) {
        if (!BuildNav(data, capacity)) return false;
        BuildWorld();
        for (const BodyState& b : bodies) Add(b);
        return true;
    }

    double Run() {
        // In the float mode the world's engine runs in, so both sides differ by their code alone.
        const engine::ScopedFlushDenormals floatMode;
        const auto t0 = Clock::now();
        for (int i = 0; i < kSteps; ++i) Step();
        return std::chrono::duration<double, std::milli>(Clock::now() - t0).count() / kSteps;
    }

private:
    static constexpr float kRadius = 0.3f, kCylinder = 1.0f, kHeight = 1.8f, kArrive = 0.5f;

    struct Walker {
        int agent = -1;
        btRigidBody* body = nullptr;
        float goal[3]{}, start[3]{};
        bool toGoal = true;
    };

    bool BuildNav(const engine::NavMeshData& data, int capacity) {
        return detour_.Build(data, engine::NavMesh::MakeFilter(engine::NavMesh::kAllAreas), capacity,
                             engine::NavCrowd::kMaxAgentRadius);
    }

    void BuildWorld() {
        bullet_.Build(9.81f);
        ground_ = std::make_unique<btBoxShape>(btVector3(385, 0.5f, 320));
        groundObject_.setCollisionShape(ground_.get());
        groundObject_.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(85, -0.5f, 30)));
        bullet_.world->addCollisionObject(&groundObject_);
        capsule_ = std::make_unique<btCapsuleShape>(kRadius, kCylinder);
    }

    void Add(const BodyState& b) {
        if (b.seated) return AddSeated(b);
        Walker w;
        const float extents[3] = {2, 2, 2};
        dtPolyRef ref = 0;
        detour_.query->findNearestPoly(&b.position.x, extents, &detour_.filter, &ref, w.start);
        detour_.query->findNearestPoly(&b.goal.x, extents, &detour_.filter, &ref, w.goal);
        const dtCrowdAgentParams params = engine::NavCrowd::MakeParams(kRadius, kHeight, b.speed, 8.0f, true, b.avoidance);
        w.agent = detour_.crowd->addAgent(w.start, &params);
        if (b.simulated) {
            btVector3 inertia(0, 0, 0);
            capsule_->calculateLocalInertia(60.0f, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(60.0f, nullptr, capsule_.get(), inertia);
            info.m_startWorldTransform.setOrigin(btVector3(w.start[0], w.start[1] + kHeight / 2, w.start[2]));
            bodies_.push_back(std::make_unique<btRigidBody>(info));
            w.body = bodies_.back().get();
            w.body->setAngularFactor(0);
            bullet_.world->addRigidBody(w.body);
        }
        Target(w);
        walkers_.push_back(w);
    }

    // A seated body: a capsule the simulation holds still (kinematic), without an agent.
    void AddSeated(const BodyState& b) {
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, capsule_.get(), btVector3(0, 0, 0));
        info.m_startWorldTransform.setOrigin(btVector3(b.position.x, b.position.y + kHeight / 2, b.position.z));
        bodies_.push_back(std::make_unique<btRigidBody>(info));
        btRigidBody* body = bodies_.back().get();
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body->setActivationState(DISABLE_DEACTIVATION);
        bullet_.world->addRigidBody(body);
    }

    void Target(Walker& w) {
        const float* to = w.toGoal ? w.goal : w.start;
        const float extents[3] = {2, 2, 2};
        dtPolyRef ref = 0;
        float nearest[3];
        if (dtStatusSucceed(detour_.query->findNearestPoly(to, extents, &detour_.filter, &ref, nearest)) && ref)
            detour_.crowd->requestMoveTarget(w.agent, ref, nearest);
    }

    void Step() {
        for (Walker& w : walkers_) {
            const dtCrowdAgent* ag = detour_.crowd->getAgent(w.agent);
            if (!ag || !ag->active) continue;
            if (dtVdist(ag->npos, w.toGoal ? w.goal : w.start) <= kArrive) {
                w.toGoal = !w.toGoal;
                Target(w);
            }
            if (!w.body) continue;
            const btVector3 v = w.body->getLinearVelocity();
            w.body->setLinearVelocity(btVector3(ag->vel[0], v.y(), ag->vel[2]));
            w.body->activate(true);
        }
        bullet_.world->stepSimulation(kStep, 0, kStep);
        for (Walker& w : walkers_) {
            if (!w.body) continue;
            const btVector3& p = w.body->getWorldTransform().getOrigin();
            const float feet[3] = {p.x(), p.y() - kHeight / 2, p.z()};
            dtCrowdAgent* ag = detour_.crowd->getEditableAgent(w.agent);
            ag->corridor.movePosition(feet, detour_.query, &detour_.filter);
            dtVcopy(ag->npos, ag->corridor.getPos());
        }
        detour_.crowd->update(kStep, nullptr);
    }

    std::unique_ptr<btBoxShape> ground_;
    std::unique_ptr<btCapsuleShape> capsule_;
    btCollisionObject groundObject_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    std::vector<Walker> walkers_;
    // Last, so they go first (see BareLibraries.h).
    BareBullet bullet_;
    BareDetour detour_;
};

void KeepBest(CaseRow& best, const CaseRow& r) {
    if (!best.world.ok) {
        best = r;
        return;
    }
    if (r.world.stepMs < best.world.stepMs) best.world = r.world;
    best.emptyMs = std::min(best.emptyMs, r.emptyMs);
    best.bareMs = std::min(best.bareMs, r.bareMs);
}

// One case: the world with the NPCs, the world without them, and the bare libraries.
bool RunCase(const std::string& name, const std::vector<NpcPlan>& plans, const WorldOptions& options, CaseRow& best) {
    for (int round = 0; round < kRounds; ++round) {
        CaseRow row;
        row.name = name;
        row.npcs = options.npcs;
        engine::NavMeshData mesh;
        {
            // One engine at a time: the world goes before the next one is made.
            WorldNpcRun world;
            row.world = world.Run(plans, options);
            const engine::NavMeshData* data = world.MeshData();
            if (!row.world.ok || !data) return false;
            mesh = *data;
        }
        BareNpcRun bare;
        if (!bare.Setup(mesh, row.world.bodies, options.capacity)) return false;
        row.bareMs = bare.Run();
        WorldOptions none = options;
        none.npcs = 0;
        const WorldResult empty = WorldNpcRun().Run(plans, none);
        if (!empty.ok) return false;
        row.emptyMs = empty.stepMs;
        KeepBest(best, row);
    }
    return true;
}

double NpcWork(const CaseRow& r) {
    return std::max(0.0, r.world.stepMs - r.emptyMs);
}

double Overhead(const CaseRow& r) {
    return r.bareMs > 0 ? NpcWork(r) / r.bareMs - 1.0 : 0.0;
}

double PerNpc(const CaseRow& r) {
    return r.npcs > 0 ? NpcWork(r) / r.npcs : 0.0;
}

// The riot beside the school morning: NPC work per NPC, and the delayed-call queue.
void PrintRiot(const CaseRow& riot, const CaseRow& morning) {
    const double ratio = PerNpc(morning) > 0 ? PerNpc(riot) / PerNpc(morning) : 0.0;
    std::printf(
        "riot: %d NPCs (%d fighting, %d fleeing at the end), world %.4f ms, no NPCs %.4f ms, NPC work %.4f ms, bare "
        "Bullet+DetourCrowd %.4f ms; per NPC %.2f us vs the school morning's %.2f us: %.2fx (aim at most 1.5x): %s; "
        "delayed-call queue at most %zu\n",
        riot.npcs, riot.world.fighting, riot.world.fleeing, riot.world.stepMs, riot.emptyMs, NpcWork(riot), riot.bareMs,
        1000.0 * PerNpc(riot), 1000.0 * PerNpc(morning), ratio, ratio <= 1.5 ? "within" : "OVER", riot.world.queueMax);
}

void PrintTable(const std::vector<CaseRow>& rows) {
    if (rows.empty()) return;
    std::printf("npc benchmark: %d NPC bodies on the world's nav mesh, %d steps of %.3f s (best of %d)\n", kNpcs,
                kSteps, kStep, kRounds);
    std::printf("%-26s %9s %9s %9s %9s %9s  %6s %6s %6s %6s\n", "case (ms per step)", "world", "no NPCs", "NPC work",
                "bare", "overhead", "seen", "shown", "coarse", "paths");
    for (const CaseRow& r : rows)
        std::printf("%-26s %9.4f %9.4f %9.4f %9.4f %+8.1f%%  %6d %6d %6d %6d\n", r.name.c_str(), r.world.stepMs,
                    r.emptyMs, NpcWork(r), r.bareMs, 100.0 * Overhead(r), r.world.onScreen, r.world.shown,
                    r.world.coarse, r.world.walking);
    const CaseRow& morning = rows.front();
    std::printf(
        "school morning: NPC work %+.1f %% over the bare libraries (aim %+.0f %%): %s; NPC work %.3f ms "
        "(aim under %.1f ms): %s\n",
        100.0 * Overhead(morning), 100.0 * kAllowedOverhead, Overhead(morning) <= kAllowedOverhead ? "within" : "OVER",
        NpcWork(morning), kStepBudgetMs, NpcWork(morning) < kStepBudgetMs ? "within" : "OVER");
    for (const CaseRow& r : rows) {
        if (r.name != "classroom") continue;
        std::printf("classroom: NPC work %+.1f %% over the bare libraries beside the school morning's %+.1f %%: %s\n",
                    100.0 * Overhead(r), 100.0 * Overhead(morning), Overhead(r) <= Overhead(morning) ? "within" : "OVER");
    }
}

// How the NPC work and the bare libraries' time grow with the crowd, from the smallest case.
struct Growth {
    double world = 0, bare = 0;
};
Growth GrowthOf(const CaseRow& r, const CaseRow& base) {
    return {NpcWork(base) > 0 ? NpcWork(r) / NpcWork(base) : 0.0, base.bareMs > 0 ? r.bareMs / base.bareMs : 0.0};
}

void PrintScaling(const std::vector<CaseRow>& rows) {
    if (rows.empty()) return;
    std::printf("npc scaling: the school morning with more bodies behind the camera (crowd of %d)\n", kScaleCapacity);
    std::printf("%-10s %9s %9s %9s %9s %8s %8s\n", "bodies", "world", "NPC work", "bare", "overhead", "growth",
                "bare");
    for (const CaseRow& r : rows) {
        const Growth g = GrowthOf(r, rows.front());
        std::printf("%-10d %9.4f %9.4f %9.4f %+8.1f%% %7.2fx %7.2fx\n", r.npcs, r.world.stepMs, NpcWork(r), r.bareMs,
                    100.0 * Overhead(r), g.world, g.bare);
    }
}

std::string ScalingJsonLine(const CaseRow& r, const CaseRow& base) {
    const Growth g = GrowthOf(r, base);
    return fmt::format(
        R"({{"benchmark": "npc_scaling", "npcs": {}, "world_ms": {:.4f}, "npc_work_ms": {:.4f}, "bare_ms": {:.4f}, )"
        R"("growth": {:.3f}, "bare_growth": {:.3f}}})",
        r.npcs, r.world.stepMs, NpcWork(r), r.bareMs, g.world, g.bare);
}

std::string JsonLine(const CaseRow& r) {
    return fmt::format(
        R"({{"benchmark": "npc", "case": "{}", "npcs": {}, "steps": {}, "step_s": {}, "world_ms": {:.4f}, )"
        R"("empty_world_ms": {:.4f}, "npc_work_ms": {:.4f}, "bare_ms": {:.4f}, "on_screen": {}, "shown": {}, )"
        R"("coarse": {}, "paths": {}}})",
        r.name, r.npcs, kSteps, kStep, r.world.stepMs, r.emptyMs, NpcWork(r), r.bareMs, r.world.onScreen, r.world.shown,
        r.world.coarse, r.world.walking);
}

}  // namespace

int RunNpcBenchmark(bool json) {
    const bool logWasOn = engine::Log::Enabled();
    engine::Log::SetEnabled(false);
    std::vector<CaseRow> rows, scaling;
    bool ok = true;
    auto run = [&](const std::string& name, const std::vector<NpcPlan>& plans, const WorldOptions& options,
                   std::vector<CaseRow>& into) {
        CaseRow best;
        // KV_NPC_CASE=TEXT runs only the cases whose names hold TEXT (to profile one case).
        if (const char* only = std::getenv("KV_NPC_CASE"); only && name.find(only) == std::string::npos) return;
        if (!ok || !RunCase(name, plans, options, best)) {
            ok = false;
            return;
        }
        into.push_back(std::move(best));
    };
    // The layouts sample the world's nav mesh, so they are drawn inside a world.
    std::vector<NpcPlan> morning, spread, crowded, riotPlans;
    {
        std::unique_ptr<engine::Engine> probe = MakeEngine();
        if (probe->scenes().LoadNow("wkarstvale")) {
            morning = MorningLayout();
            riotPlans = RiotLayout();
            spread = SpreadLayout();
            crowded = MorningLayout(kScaleCounts[std::size(kScaleCounts) - 1]);
        }
    }
    if (morning.empty()) ok = false;
    const int capacity = engine::NavCrowd::kMaxAgents;
    run("school morning", morning, WorldOptions{true, 0, false, kNpcs, capacity}, rows);
    run("classroom", morning, WorldOptions{true, 0, false, kClassroomStudents + 1, capacity, true}, rows);
    std::vector<CaseRow> riotRows;
    const std::vector<NpcPlan>& riot = riotPlans;
    WorldOptions riotOptions{true, 0, false, kRioters + kFleeing, capacity};
    riotOptions.riot = true;
    run("riot", riot, riotOptions, riotRows);
    run("all seen once, SkipAI off", morning, WorldOptions{false, 0, true, kNpcs, capacity}, rows);
    for (int penalty : {0, -10, -20, -30, -43})
        run(fmt::format("distance penalty {:+d}", penalty), spread, WorldOptions{true, penalty, false, kNpcs, capacity},
            rows);
    for (int count : kScaleCounts)
        run(fmt::format("{} bodies", count), crowded, WorldOptions{true, 0, false, count, kScaleCapacity}, scaling);
    engine::Log::SetEnabled(logWasOn);
    if (!ok) {
        std::fprintf(stderr, "npc benchmark: the world scene or the NPC body template could not be used\n");
        return 1;
    }
    if (json) {
        for (const CaseRow& r : rows) std::printf("%s\n", JsonLine(r).c_str());
        for (const CaseRow& r : scaling) std::printf("%s\n", ScalingJsonLine(r, scaling.front()).c_str());
        for (const CaseRow& r : riotRows)
            if (!rows.empty()) std::printf("%s\n", fmt::format(R"({{"benchmark": "npc_riot", "npcs": {}, "world_ms": {:.4f}, )"
                                             R"("empty_world_ms": {:.4f}, "npc_work_ms": {:.4f}, "bare_ms": {:.4f}, )"
                                             R"("per_npc_vs_morning": {:.3f}, "queue_max": {}}})",
                                             r.npcs, r.world.stepMs, r.emptyMs, NpcWork(r), r.bareMs,
                                             PerNpc(rows.front()) > 0 ? PerNpc(r) / PerNpc(rows.front()) : 0.0,
                                             r.world.queueMax)
                                     .c_str());
    } else {
        PrintTable(rows);
        if (!riotRows.empty() && !rows.empty()) PrintRiot(riotRows.front(), rows.front());
        PrintScaling(scaling);
    }
    return 0;
}

}  // namespace bench
