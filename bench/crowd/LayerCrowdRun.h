/*
 * Runs the scenario inside an engine of its own and reports the average time of movement, physics
 * and queries per step. Run sets gravity and crowd capacity, lays the ground, builds the nav mesh
 * and only then adds the characters, whose agents need a mesh to stand on. Each step passes agent
 * velocities to the rigid bodies, simulates, hands the resulting positions back to the agents and
 * steps the crowd before the queries are made. The random choices share one stream of draws, so
 * their number and order belong to the measurement.
 */
#pragma once
// The crowd benchmark through our layer: GameObjects with a capsule collider, a dynamic rigid body and
// a nav mesh agent (position updates off: the body follows the agent's velocity and the agent is put
// back on the body after each physics step), queries through engine::Physics. The physics and nav
// systems are stepped directly so each part can be timed.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/crowd/CrowdDice.h"
#include "bench/crowd/CrowdRunResult.h"
#include "bench/crowd/CrowdScenario.h"
#include "engine/core/Engine.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavSystem.h"
#include "engine/nav/NavWalkable.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
// PhysicsSystem.h forward-declares btOverlapFilterCallback as a class, Bullet as a struct; clang warns
// when both meet in one file, as they do here.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wmismatched-tags"
#endif
#include "engine/physics/PhysicsSystem.h"
#if defined(__clang__)
#pragma clang diagnostic pop
#endif
#include "engine/physics/Rigidbody.h"

namespace bench {

// An instance serves one Run: characters_ is never cleared, and the system pointers are good only
// while that call's engine lives.
class LayerCrowdRun {
public:
    // The scenario is kept by reference and has to outlive the run.
    explicit LayerCrowdRun(const CrowdScenario& s) : s_(s), dice_(s.seed) {}

    // Early returns hand back the result without setting ok; only a refused agent adds an error
    // text.
    CrowdRunResult Run(bool nearTargets) {
        using Clock = std::chrono::steady_clock;
        CrowdRunResult r;
        engine::Engine e;
        physics_ = e.system<engine::PhysicsSystem>();
        nav_ = e.system<engine::NavSystem>();
        if (!physics_ || !nav_) return r;
        // The scenario gives gravity as a downward amount, so 9.81 becomes -9.81 on y.
        engine::Physics::setGravity({0, -s_.gravity, 0});
        // Set before any agent exists, and read back by AllJoined to decide whether somebody may
        // have been left out.
        nav_->setCrowdCapacity(s_.capacity);
        MakeGround(e);
        const auto b0 = Clock::now();
        // Only the nav mesh build is timed; creating the ground objects comes before the clock
        // starts.
        if (!nav_->Rebuild()) return r;
        r.buildMs = std::chrono::duration<double, std::milli>(Clock::now() - b0).count();
        MakeCharacters(e);
        if (!AllJoined(r.error)) return r;

        // One buffer serves all the overlap queries, so Query doesn't create one for each sphere.
        std::vector<engine::Ref<engine::Collider>> buffer(64);
        double move = 0, phys = 0, query = 0;
        for (int step = 0; step < s_.steps; ++step) {
            const auto t0 = Clock::now();
            Steer(nearTargets, r);
            const auto t1 = Clock::now();
            physics_->Simulate(s_.step);
            const auto t2 = Clock::now();
            // The agents must be put back on their bodies before the crowd steps, or it would plan
            // from positions that physics has since changed.
            FollowBodies();
            nav_->Step(s_.step);
            const auto t3 = Clock::now();
            Query(buffer, r);
            const auto t4 = Clock::now();
            // Steering before the physics step and following plus crowd step after it are added
            // together: 1 ms and 4 ms make 5 ms of movement.
            move += std::chrono::duration<double, std::milli>((t1 - t0) + (t3 - t2)).count();
            phys += std::chrono::duration<double, std::milli>(t2 - t1).count();
            query += std::chrono::duration<double, std::milli>(t4 - t3).count();
        }
        // Averages over the steps, of which there must be at least one.
        r.movementMs = move / s_.steps;
        r.physicsMs = phys / s_.steps;
        r.queriesMs = query / s_.steps;
        r.stepMs = r.movementMs + r.physicsMs + r.queriesMs;
        r.ok = true;
        return r;
    }

private:
    // The references are checked before use where agents and bodies are driven; the collider
    // serves to recognise the character's own hit in an overlap.
    struct Character {
        engine::Ref<engine::NavMeshAgent> agent;
        engine::Ref<engine::Rigidbody> body;
        engine::Ref<engine::Transform> transform;
        engine::Ref<engine::Collider> collider;
    };

    // Gives an object a box for physics and a marker for the nav mesh. The size is the full edge
    // length, not half of it, and every marker gets the same build settings from the scenario.
    void Walkable(engine::GameObject& go, const engine::Vec3& size, int area) {
        auto* box = go.AddComponent<engine::BoxCollider>();
        box->size = size;
        auto* w = go.AddComponent<engine::NavWalkable>();
        w->area = area;
        w->agentRadius = s_.nav.agentRadius;
        w->agentHeight = s_.nav.agentHeight;
        w->maxClimb = s_.nav.maxClimb;
        w->maxSlope = s_.nav.maxSlope;
        w->cellSize = s_.nav.cellSize;
        w->cellHeight = s_.nav.cellHeight;
    }

    void MakeGround(engine::Engine& e) {
        engine::GameObject* floor = e.CreateGameObject("Floor");
        // The floor is 1 thick, so lowering its centre by half puts its upper face exactly at
        // floorTopY.
        floor->transform().setPosition({0, s_.floorTopY - 0.5f, 0});
        Walkable(*floor, {s_.floorSizeX, 1, s_.floorSizeZ}, engine::NavMesh::kWalkable);
        const engine::Vec3 size(s_.obstacleSize[0], s_.obstacleSize[1], s_.obstacleSize[2]);
        for (const auto& c : s_.obstacleCentres) {
            engine::GameObject* box = e.CreateGameObject("Obstacle");
            // Raised by half its height, the box stands on the floor: 2 high on a floor at 0 puts
            // the centre at 1.
            box->transform().setPosition({c[0], s_.floorTopY + size.y * 0.5f, c[1]});
            Walkable(*box, size, engine::NavMesh::kNotWalkable);
        }
    }

    // A point of the mesh: a draw on the floor (or near `around`) moved to the mesh within 2 m.
    bool PointOnMesh(const engine::Vec3* around, engine::Vec3& out) {
        // Gives up after eight misses and leaves the output untouched, so a caller's starting
        // value survives.
        for (int tries = 0; tries < 8; ++tries) {
            engine::Vec3 p(dice_.Uniform(-s_.floorSizeX / 2, s_.floorSizeX / 2), s_.floorTopY,
                           dice_.Uniform(-s_.floorSizeZ / 2, s_.floorSizeZ / 2));
            // The two floor draws above are spent even when this replaces them, so a try near a
            // point takes four draws instead of two.
            if (around)
                p = *around + engine::Vec3(dice_.Uniform(-s_.nearTargetRange, s_.nearTargetRange), 0,
                                           dice_.Uniform(-s_.nearTargetRange, s_.nearTargetRange));
            engine::NavMeshHit hit;
            if (!engine::NavMesh::SamplePosition(p, hit, 2.0f, engine::NavMesh::kAllAreas)) continue;
            out = hit.position;
            return true;
        }
        return false;
    }

    // Places each character on a random mesh point. A character for which no point is found starts
    // from the origin.
    void MakeCharacters(engine::Engine& e) {
        const float half = s_.capsuleHeight() * 0.5f;
        for (int i = 0; i < s_.characters; ++i) {
            engine::Vec3 at(0);
            PointOnMesh(nullptr, at);
            engine::GameObject* go = e.CreateGameObject("Character" + std::to_string(i));
            // Inactive until all the values are set, so that no component goes live with its
            // defaults.
            go->SetActive(false);
            // The transform marks the capsule's centre, half its height above the mesh point;
            // baseOffset below tells the agent the same distance.
            go->transform().setPosition(at + engine::Vec3(0, half, 0));
            auto* capsule = go->AddComponent<engine::CapsuleCollider>();
            capsule->radius = s_.capsuleRadius;
            capsule->height = s_.capsuleHeight();
            auto* body = go->AddComponent<engine::Rigidbody>();
            // Contacts may push the capsule but not topple it.
            body->constraints = engine::RigidbodyConstraints::FreezeRotation;
            auto* agent = go->AddComponent<engine::NavMeshAgent>();
            agent->speed = s_.speed;
            agent->radius = s_.capsuleRadius;
            agent->height = s_.capsuleHeight();
            agent->baseOffset = half;
            agent->updatePosition = false;
            agent->updateRotation = false;
            go->SetActive(true);
            characters_.push_back({agent, body, &go->transform(), capsule});
        }
    }

    // False with the reason when the crowd refused a character's agent (the agent logs it too).
    bool AllJoined(std::string& error) const {
        // With no more characters than slots nobody can have been refused for lack of room, so the
        // agents aren't looked at. With 500 characters and 400 slots the loop reports the first
        // one that isn't on the mesh.
        if (static_cast<int>(characters_.size()) <= nav_->crowdCapacity()) return true;
        for (size_t i = 0; i < characters_.size(); ++i) {
            const engine::NavMeshAgent* agent = characters_[i].agent.get();
            if (agent && agent->isOnNavMesh()) continue;
            // An agent that no longer exists counts as refused as well, and is named with a
            // question mark.
            error = "the crowd holds " + std::to_string(nav_->crowdCapacity()) + " agents; the agent of '" +
                    (agent ? agent->gameObject().name() : std::string("?")) + "' (character " + std::to_string(i) +
                    ") was refused";
            return false;
        }
        return true;
    }

    // Picks new targets for idle or arrived agents and passes each agent's velocity on to its
    // body.
    void Steer(bool nearTargets, CrowdRunResult& r) {
        for (Character& c : characters_) {
            engine::NavMeshAgent* agent = c.agent.get();
            engine::Rigidbody* body = c.body.get();
            if (!agent || !body) continue;
            // The pending test comes first: an agent whose path is still being worked out must not
            // be given another target, and would only use up draws.
            if (!agent->pathPending() && (!agent->hasPath() || agent->remainingDistance() <= s_.arrivalRadius)) {
                const engine::Vec3 from = agent->nextPosition();
                engine::Vec3 target(0);
                // A target counts only if a point was found and the agent accepted it; otherwise
                // the agent tries again in the next step.
                if (PointOnMesh(nearTargets ? &from : nullptr, target) && agent->SetDestination(target)) ++r.targets;
            }
            const engine::Vec3 v = agent->velocity();
            // Only x and z come from the agent. The body keeps its own y, so falling continues
            // across steps.
            body->setVelocity({v.x, body->velocity().y, v.z});
        }
    }

    void FollowBodies() {
        for (Character& c : characters_)
            if (engine::NavMeshAgent* agent = c.agent.get()) agent->setNextPosition(c.transform.get()->position());
    }

    // All the rays are drawn before the first sphere. Both pick a random character, so the list
    // must not be empty.
    void Query(std::vector<engine::Ref<engine::Collider>>& buffer, CrowdRunResult& r) {
        const int n = static_cast<int>(characters_.size());
        for (int i = 0; i < s_.rays; ++i) {
            const Character& c = characters_[dice_.Index(n)];
            const engine::Vec3 dir = dice_.Direction();
            // The ray starts inside the character's own capsule, which casts never report.
            if (engine::Physics::Raycast(c.transform.get()->position(), dir, s_.rayLength, engine::Physics::kAllLayers,
                                         engine::QueryTriggerInteraction::Ignore))
                ++r.rayHits;
        }
        for (int i = 0; i < s_.spheres; ++i) {
            const Character& c = characters_[dice_.Index(n)];
            const engine::Vec3 centre = c.transform.get()->position() + dice_.InBall(s_.sphereReach);
            const int found = engine::Physics::OverlapSphereNonAlloc(
                centre, s_.sphereRadius, buffer, engine::Physics::kAllLayers, engine::QueryTriggerInteraction::Ignore);
            // Only the first `found` entries belong to this sphere; later ones may be left from an
            // earlier query. The character's own collider is compared rather than simply
            // subtracting one, because the sphere may lie clear of it: 4 found with its own among
            // them add 3, without it 4.
            for (int k = 0; k < found; ++k)
                if (!(buffer[k] == c.collider)) ++r.overlapHits;
        }
    }

    const CrowdScenario& s_;
    CrowdDice dice_;
    // Owned by the engine inside Run; both are checked for null there before any other method uses
    // them.
    engine::PhysicsSystem* physics_ = nullptr;
    engine::NavSystem* nav_ = nullptr;
    std::vector<Character> characters_;
};

}  // namespace bench
