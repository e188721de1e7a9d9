/*
 * Builds a floor with box obstacles twice, as a Detour nav mesh and as a Bullet world, fills it
 * with capsule characters and times each step in three parts. Run calls BuildNav, BuildWorld and
 * MakeCharacters once in that order, then repeats steering, physics, the crowd update and queries.
 * Velocities go from the crowd to the bodies, and positions come back from the bodies to the
 * crowd, so physics decides where a character stands. The random choices come from the single
 * dice_ stream, so adding, dropping or moving a draw changes everything after it.
 */
#pragma once
// The crowd benchmark's work done on Bullet and DetourCrowd directly: the same scene, the same draws
// and the same steps as the layer case, without GameObjects, components or handles.
#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/crowd/BareLibraries.h"
#include "bench/crowd/CrowdDice.h"
#include "bench/crowd/CrowdRunResult.h"
#include "bench/crowd/CrowdScenario.h"
#include "engine/core/FloatMode.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuilder.h"

namespace bench {

// Run appends to shapes_, objects_, bodies_ and characters_ and never clears them, so each
// measurement needs a fresh instance.
class DirectCrowdRun {
public:
    // Keeps a reference to the scenario, which must outlive this object.
    explicit DirectCrowdRun(const CrowdScenario& s) : s_(s), dice_(s.seed) {}

    // The Bullet world and characters_ hold raw pointers to things this instance owns, so a copy
    // would point into its source.
    DirectCrowdRun(const DirectCrowdRun&) = delete;
    DirectCrowdRun& operator=(const DirectCrowdRun&) = delete;

    // On a failed setup the result goes back as it stands, with ok never set here; only a refused
    // character also fills in the error text.
    CrowdRunResult Run(bool nearTargets) {
        using Clock = std::chrono::steady_clock;
        // In the float mode the layer's engine runs in, so both sides differ by their code alone.
        const engine::ScopedFlushDenormals floatMode;
        CrowdRunResult r;
        // The build time covers the geometry and the nav mesh only; the Bullet world and the
        // characters are made outside it.
        const auto b0 = Clock::now();
        if (!BuildNav()) return r;
        r.buildMs = std::chrono::duration<double, std::milli>(Clock::now() - b0).count();
        BuildWorld();
        if (!MakeCharacters(r.error)) return r;

        double move = 0, phys = 0, query = 0;
        for (int step = 0; step < s_.steps; ++step) {
            const auto t0 = Clock::now();
            Steer(nearTargets, r);
            const auto t1 = Clock::now();
            // With zero substeps Bullet takes a single step of exactly the given length and leaves
            // no remainder to carry over.
            bullet_.world->stepSimulation(s_.step, 0, s_.step);
            const auto t2 = Clock::now();
            // Has to sit between the physics step and the crowd update, so that the crowd plans
            // from where contacts and gravity really left each body.
            FollowBodies();
            detour_.crowd->update(s_.step, nullptr);
            const auto t3 = Clock::now();
            Query(r);
            const auto t4 = Clock::now();
            // Movement lies on both sides of the physics step: 2 ms of steering before it and 3 ms
            // of following and crowd update after it count as 5 ms.
            move += std::chrono::duration<double, std::milli>((t1 - t0) + (t3 - t2)).count();
            phys += std::chrono::duration<double, std::milli>(t2 - t1).count();
            query += std::chrono::duration<double, std::milli>(t4 - t3).count();
        }
        // Sums become averages per step, so the scenario needs at least one step.
        r.movementMs = move / s_.steps;
        r.physicsMs = phys / s_.steps;
        r.queriesMs = query / s_.steps;
        r.stepMs = r.movementMs + r.physicsMs + r.queriesMs;
        r.ok = true;
        return r;
    }

private:
    // Pairs an agent's index in the crowd with its body, which bodies_ owns.
    struct Character {
        int agent = -1;
        btRigidBody* body = nullptr;
    };

    // Skips the character the ray starts in.
    struct RayExcept : btCollisionWorld::ClosestRayResultCallback {
        RayExcept(const btVector3& from, const btVector3& to, const btCollisionObject* self)
            : ClosestRayResultCallback(from, to), self(self) {}
        // Rejects the character by its broadphase proxy, before any exact shape test; the base
        // call keeps Bullet's usual group and mask filtering.
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return proxy->m_clientObject != self && ClosestRayResultCallback::needsCollision(proxy);
        }
        const btCollisionObject* self;
    };

    // Counts the distinct objects touching the probe, the character it was placed by excepted.
    struct OverlapExcept : btCollisionWorld::ContactResultCallback {
        explicit OverlapExcept(const btCollisionObject* self) : self(self) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return proxy->m_clientObject != self && ContactResultCallback::needsCollision(proxy);
        }
        // Bullet calls this once per contact point, not once per object. The points of one pair
        // arrive in a row, so comparing with the previous object is enough: points on A, A, B give
        // a count of 2.
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                                 const btCollisionObjectWrapper* b, int, int) override {
            // A positive distance is a gap between shapes that are merely close; exactly zero
            // still counts as touching.
            if (cp.getDistance() > 0) return 0;
            // The probe can be on either side of the pair, so the field must be set before the
            // test is run.
            const btCollisionObject* other =
                a->getCollisionObject() == probe ? b->getCollisionObject() : a->getCollisionObject();
            if (other == last) return 0;
            last = other;
            ++count;
            return 0;
        }
        const btCollisionObject* self;
        const btCollisionObject* probe = nullptr;
        const btCollisionObject* last = nullptr;
        int count = 0;
    };

    // Describes the same boxes as BuildWorld, in the same places. Change both together, or the
    // agents will plan around obstacles the bodies don't meet there.
    engine::NavBuildGeometry Geometry() const {
        engine::NavBuildGeometry g;
        const engine::Quat none(1, 0, 0, 0);
        // The centre lies half a unit under the floor's top, so a top at 0 gives a box from -1 to
        // 0.
        g.AppendBox({0, s_.floorTopY - 0.5f, 0}, {s_.floorSizeX / 2, 0.5f, s_.floorSizeZ / 2}, none,
                    engine::NavMesh::kWalkable);
        const engine::Vec3 half(s_.obstacleSize[0] / 2, s_.obstacleSize[1] / 2, s_.obstacleSize[2] / 2);
        for (const auto& c : s_.obstacleCentres)
            g.AppendBox({c[0], s_.floorTopY + half.y, c[1]}, half, none, engine::NavMesh::kNotWalkable);
        return g;
    }

    bool BuildNav() {
        data_ = engine::NavMeshBuilder::Build(Geometry(), s_.nav);
        if (!data_) return false;
        dtQueryFilter filter;
        // Detour accepts a polygon when it has at least one included flag and no excluded one. The
        // mask covers the low 15 bits, so a polygon with no flags at all is not walkable either.
        filter.setIncludeFlags(0x7fff);
        filter.setExcludeFlags(engine::NavMesh::kDisabledFlag);
        return detour_.Build(*data_, filter, s_.capacity, engine::NavCrowd::kMaxAgentRadius);
    }

    // Bullet stores the raw address, which stays valid when objects_ grows because only the owning
    // pointers move. The shape remains owned by shapes_.
    btCollisionObject* AddStatic(btCollisionShape* shape, const btVector3& at) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shape);
        object->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        bullet_.world->addCollisionObject(object.get());
        objects_.push_back(std::move(object));
        return objects_.back().get();
    }

    // Must run before MakeCharacters, which needs the world and capsule_.
    void BuildWorld() {
        bullet_.Build(s_.gravity);
        // Bullet's box takes half extents, hence the halved sizes.
        shapes_.push_back(std::make_unique<btBoxShape>(btVector3(s_.floorSizeX / 2, 0.5f, s_.floorSizeZ / 2)));
        AddStatic(shapes_.back().get(), btVector3(0, s_.floorTopY - 0.5f, 0));
        const btVector3 half(s_.obstacleSize[0] / 2, s_.obstacleSize[1] / 2, s_.obstacleSize[2] / 2);
        shapes_.push_back(std::make_unique<btBoxShape>(half));
        btCollisionShape* box = shapes_.back().get();
        for (const auto& c : s_.obstacleCentres) AddStatic(box, btVector3(c[0], s_.floorTopY + half.y(), c[1]));
        // Bullet's capsule height leaves out the round caps: a radius of 0.3 and a cylinder of 1.2
        // stand 1.8 high.
        shapes_.push_back(std::make_unique<btCapsuleShape>(s_.capsuleRadius, s_.capsuleCylinderHeight));
        capsule_ = shapes_.back().get();
        shapes_.push_back(std::make_unique<btSphereShape>(s_.sphereRadius));
        // The probe is never added to the world, so neither the simulation nor the rays meet it.
        probe_.setCollisionShape(shapes_.back().get());
    }

    // Draws up to eight points and returns the polygon of the first one that lies close enough to
    // the mesh, or 0 when all of them miss.
    dtPolyRef PointOnMesh(const float* around, float* out) {
        const float extents[3] = {2.0f, 2.0f, 2.0f};
        for (int tries = 0; tries < 8; ++tries) {
            float p[3] = {dice_.Uniform(-s_.floorSizeX / 2, s_.floorSizeX / 2), s_.floorTopY,
                          dice_.Uniform(-s_.floorSizeZ / 2, s_.floorSizeZ / 2)};
            // Replaces the floor draws already made above, so a try near a point uses four draws
            // and a try on the whole floor two.
            if (around) {
                p[0] = around[0] + dice_.Uniform(-s_.nearTargetRange, s_.nearTargetRange);
                p[1] = around[1];
                p[2] = around[2] + dice_.Uniform(-s_.nearTargetRange, s_.nearTargetRange);
            }
            dtPolyRef ref = 0;
            // The search can succeed and still find no polygon in the box, which shows only as a
            // zero reference.
            if (dtStatusFailed(detour_.query->findNearestPoly(p, extents, &detour_.filter, &ref, out)) || !ref)
                continue;
            // The search area is a box, so its corners lie further off than 2: an offset of 1.5 on
            // both x and z is inside it but 2.12 away, and is turned down.
            if (dtVdist(p, out) > 2.0f) continue;
            return ref;
        }
        return 0;
    }

    dtCrowdAgentParams Params() const {
        // Zeroing selects filter 0 and avoidance setting 0 of the crowd.
        dtCrowdAgentParams p{};
        p.radius = s_.capsuleRadius;
        p.height = s_.capsuleHeight();
        p.maxSpeed = s_.speed;
        p.maxAcceleration = 8.0f;
        // Both ranges grow with the agent: a radius of 0.3 gives 3.6 here and 9 for the path
        // optimisation.
        p.collisionQueryRange = p.radius * 12.0f;
        p.pathOptimizationRange = p.radius * 30.0f;
        p.separationWeight = 2.0f;
        p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                        DT_CROWD_SEPARATION | DT_CROWD_OBSTACLE_AVOIDANCE;
        return p;
    }

    // False with the reason when the crowd refuses a character.
    bool MakeCharacters(std::string& error) {
        const float half = s_.capsuleHeight() * 0.5f;
        btVector3 inertia(0, 0, 0);
        capsule_->calculateLocalInertia(1.0f, inertia);
        const dtCrowdAgentParams params = Params();
        for (int i = 0; i < s_.characters; ++i) {
            float at[3] = {0, 0, 0};
            PointOnMesh(nullptr, at);
            // Without a motion state the body's own world transform is the only record of its
            // position, and FollowBodies reads it there.
            btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, capsule_, inertia);
            // The mesh point is at the feet while a body's origin is the capsule's centre, so a
            // character 1.8 high starts 0.9 above it.
            info.m_startWorldTransform.setOrigin(btVector3(at[0], at[1] + half, at[2]));
            auto body = std::make_unique<btRigidBody>(info);
            // Keeps the capsules upright; contacts can push them but not tip them over.
            body->setAngularFactor(0);
            body->setSleepingThresholds(0.05f, 0.05f);
            bullet_.world->addRigidBody(body.get());
            const int agent = detour_.crowd->addAgent(at, &params);
            // Stored before the check on purpose: the world already points to the body, so it must
            // stay alive even when the crowd has no slot left.
            bodies_.push_back(std::move(body));
            if (agent < 0) {
                error = "the crowd holds " + std::to_string(s_.capacity) + " agents; character " + std::to_string(i) +
                        " was refused";
                return false;
            }
            characters_.push_back({agent, bodies_.back().get()});
        }
        return true;
    }

    // Gives a new target to each agent that has arrived, has none or whose request failed, then
    // copies the crowd's velocity to the body.
    void Steer(bool nearTargets, CrowdRunResult& r) {
        for (Character& c : characters_) {
            const dtCrowdAgent* ag = detour_.crowd->getAgent(c.agent);
            // An agent still waiting for its path is left alone; asking again would discard the
            // search under way and use up more draws.
            const bool pending = ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
                                 ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
                                 ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
            const bool going = ag->targetState == DT_CROWDAGENT_TARGET_VALID;
            if (!pending && (!going || dtVdist(ag->npos, ag->targetPos) <= s_.arrivalRadius)) {
                float target[3];
                const dtPolyRef ref = PointOnMesh(nearTargets ? ag->npos : nullptr, target);
                if (ref && detour_.crowd->requestMoveTarget(c.agent, ref, target)) ++r.targets;
            }
            const btVector3 v = c.body->getLinearVelocity();
            // The crowd steers on the ground plane only. Keeping the body's own y lets gravity go
            // on building up from step to step.
            c.body->setLinearVelocity(btVector3(ag->vel[0], v.y(), ag->vel[2]));
            // Setting a velocity does not wake a sleeping body in Bullet.
            c.body->activate(true);
        }
    }

    // Moves each agent to its body's feet. The corridor slides along the mesh towards that point,
    // and the agent takes the corridor's position rather than the raw one, so a body pushed off
    // the mesh leaves its agent at the edge.
    void FollowBodies() {
        const float half = s_.capsuleHeight() * 0.5f;
        for (Character& c : characters_) {
            const btVector3& p = c.body->getWorldTransform().getOrigin();
            const float feet[3] = {p.x(), p.y() - half, p.z()};
            dtCrowdAgent* ag = detour_.crowd->getEditableAgent(c.agent);
            ag->corridor.movePosition(feet, detour_.query, &detour_.filter);
            dtVcopy(ag->npos, ag->corridor.getPos());
        }
    }

    // Casts all rays first, then places all spheres, each from a randomly picked character, so
    // there must be at least one character.
    void Query(CrowdRunResult& r) {
        const int n = static_cast<int>(characters_.size());
        for (int i = 0; i < s_.rays; ++i) {
            const Character& c = characters_[dice_.Index(n)];
            const engine::Vec3 d = dice_.Direction() * s_.rayLength;
            const btVector3 from = c.body->getWorldTransform().getOrigin();
            const btVector3 to = from + btVector3(d.x, d.y, d.z);
            RayExcept hit(from, to, c.body);
            bullet_.world->rayTest(from, to, hit);
            if (hit.hasHit()) ++r.rayHits;
        }
        for (int i = 0; i < s_.spheres; ++i) {
            const Character& c = characters_[dice_.Index(n)];
            const engine::Vec3 o = dice_.InBall(s_.sphereReach);
            probe_.setWorldTransform(btTransform(btQuaternion::getIdentity(),
                                                 c.body->getWorldTransform().getOrigin() + btVector3(o.x, o.y, o.z)));
            OverlapExcept touching(c.body);
            touching.probe = &probe_;
            bullet_.world->contactTest(&probe_, touching);
            // Floor and obstacles count too: a sphere touching the floor and two other characters
            // adds 3.
            r.overlapHits += touching.count;
        }
    }

    const CrowdScenario& s_;
    CrowdDice dice_;
    std::shared_ptr<const engine::NavMeshData> data_;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btCollisionObject>> objects_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    // Borrowed from shapes_ and shared by all the bodies.
    btCollisionShape* capsule_ = nullptr;
    btCollisionObject probe_;
    std::vector<Character> characters_;
    // Last, so they go first (see BareLibraries.h).
    BareBullet bullet_;
    BareDetour detour_;
};

}  // namespace bench
