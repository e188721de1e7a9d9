#include <gtest/gtest.h>

#include <btBulletCollisionCommon.h>

#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include "engine/physics/ShapeCore.h"

namespace physicstest {
namespace {

constexpr btScalar kSlop = 0.01f;

// Bullet's own answer for a pair met for the first time: a contact point no farther apart than
// the slop, from the algorithm its dispatcher gives the two shapes.
class BulletsAnswer {
public:
    BulletsAnswer() : dispatcher_(&config_) {}

    bool Touch(const btCollisionShape& x, const btTransform& px, const btCollisionShape& y, const btTransform& py) {
        btCollisionObject a, b;
        a.setCollisionShape(const_cast<btCollisionShape*>(&x));
        a.setWorldTransform(px);
        b.setCollisionShape(const_cast<btCollisionShape*>(&y));
        b.setWorldTransform(py);
        btCollisionObjectWrapper wa(nullptr, &x, &a, px, -1, -1);
        btCollisionObjectWrapper wb(nullptr, &y, &b, py, -1, -1);
        btCollisionAlgorithm* alg = dispatcher_.findAlgorithm(&wa, &wb, nullptr, BT_CONTACT_POINT_ALGORITHMS);
        btManifoldResult result(&wa, &wb);
        btDispatcherInfo info;
        alg->processCollision(&wa, &wb, info, &result);
        btManifoldArray manifolds;
        alg->getAllContactManifolds(manifolds);
        bool touch = false;
        for (int m = 0; m < manifolds.size(); ++m)
            for (int p = 0; p < manifolds[m]->getNumContacts(); ++p)
                touch = touch || manifolds[m]->getContactPoint(p).getDistance() <= kSlop;
        alg->~btCollisionAlgorithm();
        dispatcher_.freeCollisionAlgorithm(alg);
        return touch;
    }

private:
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_;
};

struct NamedShape {
    std::string name;
    std::function<std::unique_ptr<btCollisionShape>()> make;
};

std::vector<NamedShape> Shapes() {
    return {
        {"sphere 2", [] { return std::make_unique<btSphereShape>(2.0f); }},
        {"ball 0.3", [] { return std::make_unique<btSphereShape>(0.3f); }},
        {"capsule Y", [] { return std::make_unique<btCapsuleShape>(0.3f, 1.0f); }},
        {"capsule X", [] { return std::make_unique<btCapsuleShapeX>(0.5f, 2.0f); }},
        {"room box", [] {
             auto box = std::make_unique<btBoxShape>(btVector3(3.0f, 1.5f, 2.0f));
             box->setMargin(0.04f);
             return box;
         }},
        {"thin box", [] {
             auto box = std::make_unique<btBoxShape>(btVector3(1.0f, 0.05f, 0.6f));
             box->setMargin(0.025f);
             return box;
         }},
    };
}

// Over random placements around each other (a good share of them touching), the answer from the
// shapes' cores agrees with Bullet's wherever the gap is not within 2 mm of the slop, where Bullet's
// iterative solvers round either way.
TEST(ShapeCore, TouchingAgreesWithBulletsContactTestsOverAllPairsOfShapes) {
    BulletsAnswer bullet;
    const std::vector<NamedShape> shapes = Shapes();
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    constexpr btScalar kBand = 0.002f;
    for (const NamedShape& sx : shapes) {
        for (const NamedShape& sy : shapes) {
            const auto x = sx.make();
            const auto y = sy.make();
            btVector3 lo, hi, lo2, hi2;
            x->getAabb(btTransform::getIdentity(), lo, hi);
            y->getAabb(btTransform::getIdentity(), lo2, hi2);
            const btScalar spread = ((hi - lo).length() + (hi2 - lo2).length()) * 0.45f;
            int touching = 0, apart = 0, compared = 0;
            for (int i = 0; i < 400; ++i) {
                btTransform px(btQuaternion(btVector3(unit(rng), unit(rng), unit(rng)).normalized(), 3.0f * unit(rng)),
                               btVector3(unit(rng), unit(rng), unit(rng)) * 0.2f);
                btTransform py(btQuaternion(btVector3(unit(rng), unit(rng), unit(rng)).normalized(), 3.0f * unit(rng)),
                               btVector3(unit(rng), unit(rng), unit(rng)) * spread);
                engine::ShapeCore cx, cy;
                ASSERT_TRUE(engine::CoreOf(*x, px, cx));
                ASSERT_TRUE(engine::CoreOf(*y, py, cy));
                if (!engine::CoresComparable(cx, cy)) continue;
                const bool want = bullet.Touch(*x, px, *y, py);
                ++compared;
                (want ? touching : apart)++;
                if (want)
                    EXPECT_TRUE(engine::CoresTouch(cx, cy, kSlop + kBand)) << sx.name << " / " << sy.name << " #" << i;
                else
                    EXPECT_FALSE(engine::CoresTouch(cx, cy, kSlop - kBand)) << sx.name << " / " << sy.name << " #" << i;
            }
            if (compared == 0) continue;
            EXPECT_GT(touching, 25) << sx.name << " / " << sy.name;
            EXPECT_GT(apart, 25) << sx.name << " / " << sy.name;
        }
    }
}

// Placements at the edges of the answer: a sphere 1 cm and 1.2 cm off a box's face and past its
// rounded edge, a capsule lying across a box, a segment end just short of a ball, a capsule deep inside a box.
TEST(ShapeCore, GapsAtTheSlopAndShapesInsideOthers) {
    const btSphereShape ball(0.5f);
    btBoxShape box(btVector3(1, 1, 1));
    box.setMargin(0.04f);
    const btCapsuleShape capsule(0.25f, 1.0f);  // its segment runs 0.5 up and down
    const btTransform origin = btTransform::getIdentity();
    auto at = [](float x, float y, float z) { return btTransform(btQuaternion::getIdentity(), btVector3(x, y, z)); };
    auto touch = [&](const btCollisionShape& s, const btTransform& ps, const btCollisionShape& t,
                     const btTransform& pt) {
        engine::ShapeCore a, b;
        EXPECT_TRUE(engine::CoreOf(s, ps, a) && engine::CoreOf(t, pt, b));
        return engine::CoresTouch(a, b, kSlop);
    };
    EXPECT_TRUE(touch(ball, at(1.5095f, 0, 0), box, origin));   // 0.95 cm off the face
    EXPECT_FALSE(touch(ball, at(1.512f, 0, 0), box, origin));   // 1.2 cm off
    EXPECT_TRUE(touch(ball, at(0.2f, 0.1f, 0), box, origin));   // its centre inside
    // Past the box's rounded edge, along the diagonal: 0.545 and 0.56 off the core's edge.
    const float diagonal = 0.96f + 0.545f / std::sqrt(2.0f);
    EXPECT_TRUE(touch(ball, at(diagonal, diagonal, 0), box, origin));
    const float beyond = 0.96f + 0.56f / std::sqrt(2.0f);
    EXPECT_FALSE(touch(ball, at(beyond, beyond, 0), box, origin));
    // A long capsule lying across the box's top, both its ends beyond the box: 5 mm above it,
    // then 2 cm above it.
    const btCapsuleShape pole(0.25f, 4.0f);
    const btTransform lying(btQuaternion(btVector3(0, 0, 1), SIMD_HALF_PI), btVector3(0, 1.255f, 0.4f));
    EXPECT_TRUE(touch(pole, lying, box, origin));
    const btTransform higher(btQuaternion(btVector3(0, 0, 1), SIMD_HALF_PI), btVector3(0, 1.27f, 0.4f));
    EXPECT_FALSE(touch(pole, higher, box, origin));
    EXPECT_TRUE(touch(capsule, at(0, 0.2f, 0), box, origin));  // wholly inside
    // A capsule's end just short of a ball, and at it.
    EXPECT_FALSE(touch(capsule, at(0, 1.27f, 0), ball, origin));
    EXPECT_TRUE(touch(capsule, at(0, 1.255f, 0), ball, origin));
    // Two balls: touching only once they overlap.
    EXPECT_FALSE(touch(ball, at(1.005f, 0, 0), ball, origin));
    EXPECT_TRUE(touch(ball, at(0.999f, 0, 0), ball, origin));
    // Two capsules crossing, and parallel 1.2 cm apart.
    const btTransform across(btQuaternion(btVector3(1, 0, 0), SIMD_HALF_PI), btVector3(0, 0, 0.3f));
    EXPECT_TRUE(touch(capsule, across, capsule, at(0, 0, 0.8f)));
    EXPECT_FALSE(touch(capsule, at(0.512f, 0, 0), capsule, origin));
    EXPECT_TRUE(touch(capsule, at(0.508f, 0, 0), capsule, origin));
    // Spheres and boxes are the only other shapes it knows.
    const btCylinderShape cylinder(btVector3(1, 1, 1));
    engine::ShapeCore unused;
    EXPECT_FALSE(engine::CoreOf(cylinder, origin, unused));
    engine::ShapeCore b1, b2;
    ASSERT_TRUE(engine::CoreOf(box, origin, b1) && engine::CoreOf(box, at(1, 0, 0), b2));
    EXPECT_FALSE(engine::CoresComparable(b1, b2));
}

}  // namespace
}  // namespace physicstest
