#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <random>

#include "PhysicsFixture.h"

namespace physicstest {
namespace {

// Overlap spheres against the world's answer through Bullet's contact test: the shapes a sphere
// touches, as the game asked Bullet before the spheres were decided from geometry.
class OverlapQueries : public PhysicsTest {
protected:
    struct BulletAnswer : btCollisionWorld::ContactResultCallback {
        PhysicsSystem& sys;
        const PhysicsSystem::QueryFilter& filter;
        std::vector<const Collider*> found;
        BulletAnswer(PhysicsSystem& s, const PhysicsSystem::QueryFilter& f) : sys(s), filter(f) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return sys.QueryMayAccept(filter, *static_cast<const btCollisionObject*>(proxy->m_clientObject));
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                                 const btCollisionObjectWrapper* w1, int, int index1) override {
            if (cp.getDistance() > 0) return 0;
            const bool probeFirst = w0->getCollisionObject()->getBroadphaseHandle() == nullptr;
            const btCollisionObjectWrapper* other = probeFirst ? w1 : w0;
            int slot = other->getCollisionShape()->getUserIndex();
            if (slot < 0) slot = sys.SlotOf(other->getCollisionObject(), probeFirst ? index1 : index0);
            if (sys.QueryAcceptsSlot(filter, slot)) found.push_back(sys.ColliderAtSlot(slot));
            return 0;
        }
    };

    static void Sort(std::vector<const Collider*>& v) {
        std::sort(v.begin(), v.end(),
                  [](const Collider* a, const Collider* b) { return a->colliderId() < b->colliderId(); });
        v.erase(std::unique(v.begin(), v.end()), v.end());
    }

    std::vector<const Collider*> Expected(const Vec3& centre, float radius, int mask, QueryTriggerInteraction q) {
        const PhysicsSystem::QueryFilter filter{mask, q, centre, false, nullptr};
        btSphereShape sphere(std::max(radius, 1e-4f));
        btCollisionObject probe;
        probe.setCollisionShape(&sphere);
        probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(centre.x, centre.y, centre.z)));
        BulletAnswer answer(physics(), filter);
        physics().World()->contactTest(&probe, answer);
        Sort(answer.found);
        return answer.found;
    }

    std::vector<const Collider*> Found(const Vec3& centre, float radius, int mask, QueryTriggerInteraction q) {
        std::vector<Ref<Collider>> buffer(256);
        const int n = Physics::OverlapSphereNonAlloc(centre, radius, buffer, mask, q);
        std::vector<const Collider*> out;
        for (int i = 0; i < n; ++i) out.push_back(buffer[static_cast<size_t>(i)].get());
        Sort(out);
        return out;
    }

    CapsuleCollider* Capsule(GameObject& go, float radius, float height, const Vec3& centre, int direction) {
        auto* c = go.AddComponent<CapsuleCollider>();
        c->radius = radius;
        c->height = height;
        c->center = centre;
        c->direction = direction;
        Refresh(*c);
        return c;
    }

    // Turned boxes of every size (thin ones too), balls and capsule bodies moving among them, bodies
    // of several parts, trigger volumes, a mesh, and every kind on two layers.
    void BuildWorld() {
        std::mt19937 rng(5);
        std::uniform_real_distribution<float> at(-8, 8), size(0.02f, 4), turn(-180, 180), radius(0.1f, 1.5f);
        Floor();
        for (int i = 0; i < 40; ++i) {
            BoxCollider* box = Box("Box" + std::to_string(i), {at(rng), at(rng) * 0.2f + 1.5f, at(rng)},
                                   {size(rng), size(rng), size(rng)}, i % 5 == 0, i % 3 == 0 ? 9 : 0);
            box->transform().setRotation(math::Euler({turn(rng), turn(rng), turn(rng)}));
        }
        for (int i = 0; i < 20; ++i)
            Ball("Ball" + std::to_string(i), {at(rng), 4 + at(rng) * 0.2f, at(rng)}, radius(rng), 1, i % 2 ? 9 : 0);
        for (int i = 0; i < 20; ++i) {
            GameObject* go = Make("Walker" + std::to_string(i), {at(rng), 0.1f, at(rng)}, i % 4 == 0 ? 9 : 0);
            Capsule(*go, 0.3f, 1.8f, {0, 0.9f, 0}, 1);
            go->AddComponent<Rigidbody>()->constraints = RigidbodyConstraints::FreezeRotation;
            auto* volume =
                Make("Greeting" + std::to_string(i), go->transform().position())->AddComponent<SphereCollider>();
            volume->radius = 2;
            volume->isTrigger = true;
            volume->transform().SetParent(&go->transform());
            Refresh(*volume);
        }
        for (int i = 0; i < 10; ++i) {
            GameObject* body = Make("Parts" + std::to_string(i), {at(rng), 2, at(rng)});
            body->transform().setRotation(math::Euler({turn(rng), turn(rng), turn(rng)}));
            GameObject* a =
                Make("PartA" + std::to_string(i), body->transform().position() + Vec3(0.4f, 0, 0), i % 2 ? 9 : 0);
            a->transform().SetParent(&body->transform());
            Capsule(*a, 0.2f, 1.0f, {0, 0, 0}, i % 3);
            GameObject* b = Make("PartB" + std::to_string(i), body->transform().position() - Vec3(0.4f, 0, 0));
            b->transform().SetParent(&body->transform());
            auto* box = b->AddComponent<BoxCollider>();
            box->size = {0.5f, 0.3f, 0.8f};
            Refresh(*box);
            body->AddComponent<Rigidbody>()->isKinematic = i % 2 == 0;
        }
        auto* mesh = Make("Mesh", {3, 0.5f, -3})->AddComponent<MeshCollider>();
        mesh->vertices = {{-2, 0, -2}, {2, 0, -2}, {2, 1, 2}, {-2, 1, 2}};
        mesh->triangles = {0, 2, 1, 0, 3, 2};
        Refresh(*mesh);
        Steps(20);
    }
};

// Random spheres of every size, masks and trigger choices, between steps of a moving world: the
// same colliders as Bullet's contact test, and enough of them to mean something.
TEST_F(OverlapQueries, TouchTheSameCollidersAsBulletsContactTest) {
    BuildWorld();
    std::mt19937 rng(17);
    std::uniform_real_distribution<float> at(-9, 9), radius(0.01f, 3);
    const int masks[] = {~0, 1 << 9, ~(1 << 9)};
    const QueryTriggerInteraction triggers[] = {QueryTriggerInteraction::Ignore, QueryTriggerInteraction::Collide,
                                                QueryTriggerInteraction::UseGlobal};
    size_t met = 0;
    for (int round = 0; round < 4; ++round) {
        for (int i = 0; i < 1500; ++i) {
            const Vec3 centre(at(rng), at(rng) * 0.3f + 1.5f, at(rng));
            const float r = radius(rng);
            const int mask = masks[i % 3];
            const QueryTriggerInteraction q = triggers[i / 3 % 3];
            const auto expected = Expected(centre, r, mask, q);
            ASSERT_EQ(Found(centre, r, mask, q), expected) << "round " << round << " sphere " << i;
            met += expected.size();
        }
        Steps(7);
    }
    EXPECT_GT(met, 6000u);
}

// Spheres that touch a shape exactly, or miss or meet it by a hair: at the ends and sides of a
// capsule, a box's faces, edges and rounded corners, and another sphere.
TEST_F(OverlapQueries, SpheresAtTheEdgeOfTouchingAgreeWithBullet) {
    Box("Box", {0, 0, 0}, {2, 2, 2});
    auto* ball = Make("Ball", {10, 0, 0})->AddComponent<SphereCollider>();
    ball->radius = 0.5f;
    Refresh(*ball);
    Capsule(*Make("Capsule", {20, 0, 0}), 0.3f, 2.0f, {0, 0, 0}, 1);
    // The box's corners and edges are rounded by its margin (0.04) around a core of half size 0.96.
    const float core = 0.96f, margin = 0.04f;
    struct Probe {
        Vec3 centre;
        float reach;  // the radius that just touches
    };
    const Probe probes[] = {
        {{2, 0, 0}, 1},                                                  // a face
        {{2, 2, 0}, std::sqrt(2.0f) * (2 - core) - margin},              // an edge
        {{1.5f, 1.5f, 1.5f}, std::sqrt(3.0f) * (1.5f - core) - margin},  // a corner
        {{11.5f, 0, 0}, 1},                                              // the sphere
        {{20, 2.5f, 0}, 1.5f},                                           // the capsule's end
        {{21, 0.3f, 0}, 0.7f},                                           // the capsule's side
    };
    for (const Probe& p : probes)
        for (float delta : {-1e-3f, -1e-5f, -1e-7f, 0.0f, 1e-7f, 1e-5f, 1e-3f}) {
            SCOPED_TRACE(testing::Message() << p.centre.x << "," << p.centre.y << " delta " << delta);
            const float r = p.reach + delta;
            EXPECT_EQ(Found(p.centre, r, ~0, QueryTriggerInteraction::Collide),
                      Expected(p.centre, r, ~0, QueryTriggerInteraction::Collide));
        }
    // Clearly inside and clearly away still count as touching and not.
    EXPECT_EQ(Found({2, 0, 0}, 1.01f, ~0, QueryTriggerInteraction::Collide).size(), 1u);
    EXPECT_TRUE(Found({2, 0, 0}, 0.99f, ~0, QueryTriggerInteraction::Collide).empty());
}

}  // namespace
}  // namespace physicstest
