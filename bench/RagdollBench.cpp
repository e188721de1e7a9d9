// Run-time ragdolls: 30 characters knocked down for 3 s and 30 killed, on the benchmark floor. The
// cost to build one ragdoll and to remove one (a get-up or a freeze), and the physics step while they
// lie, beside bare Bullet stepping the same limb bodies and joints.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench/BenchMain.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/RagdollGenerater.h"
#include "game/character/rig/Health.h"

namespace {

using Clock = std::chrono::steady_clock;
using game::RagdollGenerater;

// The two counts also split the ragdoll list: indices 0 to 29 are knocked down and get up again,
// 30 to 59 are killed and freeze.
constexpr int kKnocked = 30;
constexpr int kKilled = 30;
constexpr float kStep = 0.02f;
constexpr int kLyingSteps = 150;  // 3 s
// One frame at 60 frames a second is about 16667 us, so the printed aim for one build or removal
// is about 1667 us.
constexpr double kFrameUs = 1e6 / 60;

double Us(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::micro>(b - a).count();
}

// The same limbs in a world of their own: each body's shape, mass and pose, and a cone-twist joint
// at each child limb's origin, as the ragdolls were built.
struct BareWorld {
    // The order of these members matters: the dispatcher points at config, and the world points at
    // all four above it, so each must be built before and destroyed after what uses it.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    // Bullet takes half extents, so this is the same 120 x 1 x 120 slab as the engine's floor, and
    // its centre at -0.5 puts the top at 0.
    std::unique_ptr<btBoxShape> groundShape = std::make_unique<btBoxShape>(btVector3(60, 0.5f, 60));
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btDefaultMotionState>> states;
    std::vector<std::unique_ptr<btConeTwistConstraint>> joints;

    // The poses are copied as they stand at this moment, and the collision shapes are borrowed
    // from the engine's bodies, so the ragdolls must keep their limbs for as long as this world
    // lives.
    explicit BareWorld(const std::vector<RagdollGenerater*>& ragdolls) {
        world.setGravity(btVector3(0, -9.81f, 0));
        Add(groundShape.get(), 0, btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        for (RagdollGenerater* r : ragdolls) {
            // A fresh list for each ragdoll keeps the joints below from linking two characters.
            std::vector<btRigidBody*> mine;
            for (const auto& ref : r->m_Rigidbodies) {
                const btRigidBody* ours = ref ? ref->body() : nullptr;
                if (!ours) continue;
                // Bullet stores the inverse mass, so 0.5 gives 2 kg. A body that is static or
                // kinematic has 0 there and gets 1 kg, since passing 0 to Add would make the limb
                // static.
                const float mass = ours->getInvMass() > 0 ? 1 / ours->getInvMass() : 1;
                mine.push_back(
                    Add(const_cast<btCollisionShape*>(ours->getCollisionShape()), mass, ours->getWorldTransform()));
            }
            // Each limb hangs on the one before it in the list, so n bodies get n - 1 joints; a
            // ragdoll with one body or none gets no joint.
            for (size_t i = 1; i < mine.size(); ++i) {
                btTransform frameA = btTransform::getIdentity();
                // The child's pose seen from its parent, so both frames meet at the child's origin
                // and the joint starts with no error to correct. With an unrotated parent at
                // height 1.0 and child at 1.4, the frame sits at 0.4 on the parent.
                btTransform frameB = mine[i - 1]->getWorldTransform().inverse() * mine[i]->getWorldTransform();
                auto joint = std::make_unique<btConeTwistConstraint>(*mine[i], *mine[i - 1], frameA, frameB);
                // Radians: a swing of about 34 degrees either way and a twist of about 29.
                joint->setLimit(0.6f, 0.6f, 0.5f);
                // True turns off collision between the two linked limbs, which would otherwise
                // push against each other where they meet at the joint.
                world.addConstraint(joint.get(), true);
                joints.push_back(std::move(joint));
            }
        }
    }
    // The world holds plain pointers, and the joints, states and bodies are destroyed before it,
    // so everything is taken out first, the joints ahead of the bodies they refer to.
    ~BareWorld() {
        for (auto& j : joints) world.removeConstraint(j.get());
        for (auto& b : bodies) world.removeRigidBody(b.get());
    }
    // Mass 0 makes a static body with no inertia, as used for the ground. The returned pointer
    // stays valid while the lists grow, because they hold owning pointers and not the bodies
    // themselves.
    btRigidBody* Add(btCollisionShape* shape, float mass, const btTransform& at) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        states.push_back(std::make_unique<btDefaultMotionState>(at));
        bodies.push_back(std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(mass, states.back().get(), shape, inertia)));
        world.addRigidBody(bodies.back().get());
        return bodies.back().get();
    }
};

void BM_Ragdolls(benchmark::State& state) {
    for (auto _ : state) {
        auto engine = std::make_unique<engine::Engine>();
        engine::GameObject* floor = engine->CreateGameObject("Floor");
        floor->transform().setPosition({0, -0.5f, 0});
        floor->AddComponent<engine::BoxCollider>()->size = {120, 1, 120};
        engine::GameObject* original = engine::Resources::Load("Character/RigNPCBody");
        engine::GameObject* model = engine::Resources::Load("Character/RagdollBoy");
        if (!original || !model) {
            state.SkipWithError("the body or ragdoll template did not load");
            return;
        }
        std::vector<RagdollGenerater*> ragdolls;
        for (int i = 0; i < kKnocked + kKilled; ++i) {
            // Rows of ten, 6 m apart: number 37 stands at x = (7 - 5) * 6 = 12 and z = (3 - 3) * 6
            // = 0. All 60 lie within -30 to 24 m, well inside the floor's edges at 60.
            engine::Vec3 at((i % 10 - 5) * 6.0f, 0.05f, (i / 10 - 3) * 6.0f);
            engine::GameObject* go = engine->Instantiate(*original, at, engine::Quat(1, 0, 0, 0));
            auto* r = go ? go->GetComponent<RagdollGenerater>() : nullptr;
            if (!r) {
                state.SkipWithError("a body has no ragdoll generator");
                return;
            }
            r->RagdollSet(model);
            ragdolls.push_back(r);
        }
        // A whole engine step before the clock starts keeps the bodies' first-step work out of the
        // build time.
        engine->Step(kStep);
        auto* physics = engine->system<engine::PhysicsSystem>();

        // Build: the knocked down, then the killed (health 0 keeps them down).
        for (int i = kKnocked; i < kKnocked + kKilled; ++i)
            ragdolls[static_cast<size_t>(i)]->gameObject().GetComponent<game::PlayerRig::Health>()->m_CurrentHealth = 0;
        auto t0 = Clock::now();
        for (RagdollGenerater* r : ragdolls) r->RagdollON(0);
        auto t1 = Clock::now();
        // This step is left out of both the build figure and the lying average.
        physics->Simulate(kStep);  // the joints are made on the first step

        double oursUs = 0;
        for (int s = 0; s < kLyingSteps; ++s) {
            auto a = Clock::now();
            // Only the physics system is stepped, not the whole engine, so the figure can stand
            // beside a bare Bullet step.
            physics->Simulate(kStep);
            oursUs += Us(a, Clock::now());
        }
        double bareUs = 0;
        {
            // The inner block ends this world before the removals below, which may free the shapes
            // it borrows.
            BareWorld bare(ragdolls);
            // The first step is untimed here too. With 0 substeps Bullet advances by exactly 0.02
            // s in one go, instead of cutting the time into its default 1/60 s steps.
            bare.world.stepSimulation(kStep, 0);
            for (int s = 0; s < kLyingSteps; ++s) {
                auto a = Clock::now();
                bare.world.stepSimulation(kStep, 0);
                bareUs += Us(a, Clock::now());
            }
        }

        // Removal: the knocked down get up, the killed freeze.
        auto t2 = Clock::now();
        for (int i = 0; i < kKnocked; ++i) ragdolls[static_cast<size_t>(i)]->RagdollOFF();
        for (int i = kKnocked; i < kKnocked + kKilled; ++i) ragdolls[static_cast<size_t>(i)]->RagdollFreeze();
        auto t3 = Clock::now();
        engine->Step(kStep);  // the parts go at the end of the frame
        // Entries still in the lists are counted, whether or not they refer to a live part, so 0
        // means that both lists were emptied for every character.
        size_t left = 0;
        for (RagdollGenerater* r : ragdolls) left += r->m_Rigidbodies.size() + r->m_Colliders.size();

        const double buildUs = Us(t0, t1) / (kKnocked + kKilled);
        // A mean over both kinds of removal, 30 get-ups and 30 freezes; the deferred work in the
        // engine step after them is not in it.
        const double removeUs = Us(t2, t3) / (kKnocked + kKilled);
        const double oursStep = oursUs / kLyingSteps;
        const double bareStep = bareUs / kLyingSteps;
        state.counters["build_us"] = buildUs;
        state.counters["remove_us"] = removeUs;
        state.counters["step_us"] = oursStep;
        state.counters["bare_bullet_step_us"] = bareStep;
        std::fprintf(bench::TextOut(), "ragdolls: %d knocked down for 3 s, %d killed; %d steps of %.2f s lying\n", kKnocked, kKilled,
                    kLyingSteps, kStep);
        std::fprintf(bench::TextOut(), "  one ragdoll: build %.1f us, removal %.1f us (aim <= %.0f us, a tenth of a frame)\n", buildUs,
                    removeUs, kFrameUs / 10);
        std::fprintf(bench::TextOut(), "  physics step: ours %.1f us | bare Bullet %.1f us (ratio %.2f, aim <= 1.20)\n", oursStep,
                    bareStep, bareStep > 0 ? oursStep / bareStep : 0.0);
        std::fprintf(bench::TextOut(), "  parts left after the get-ups and freezes: %zu (aim 0)\n", left);
    }
}

// One iteration is enough, as the averages are taken inside it; each further one would build a new
// engine and print the report again.
BENCHMARK(BM_Ragdolls)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
