/*
 * Builds the same crowd of Bullet bodies twice, once with the stock collision algorithms and once
 * with the compound pair algorithm registered, and steps both in lockstep. After each step both
 * worlds are flattened into lists of floats, which must match bit for bit. That works only because
 * the two are set up in the same order with the same numbers, so that objects, pairs and contacts
 * line up. Counts of manifolds and of served pairs then show that the run was busy and that the
 * algorithm under test really did the work.
 */
#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/physics/CompoundPairAlgorithm.h"

namespace physicstest {
namespace {

// A Bullet world of characters: bodies of one capsule above their feet (a compound of one offset
// child), one of two parts, greeting volumes (kinematic spheres without response) carried along,
// on a ground box. The same world is built with and without the compound pair algorithm.
class CharacterWorld {
public:
    explicit CharacterWorld(bool compoundPairs) {
        dispatcher_ = std::make_unique<btCollisionDispatcher>(&config_);
        // Registered before the first body is added, so no pair can already hold one of the stock
        // algorithms.
        if (compoundPairs) engine::CompoundPairAlgorithm::Register(*dispatcher_, config_);
        world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), &broadphase_, &solver_, &config_);
        world_->setGravity(btVector3(0, -9.81f, 0));
        Add(ground_, 0, btVector3(0, -0.5f, 0));
        capsule_.setUserIndex(1);
        for (int i = 0; i < 16; ++i) {
            auto shape = std::make_unique<btCompoundShape>(true);
            // The capsule is 1.0 m between the centres of its caps plus 0.3 m at each end, so its
            // half height is 0.8. Raised by that much, it puts the body's origin at its feet.
            shape->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.8f, 0)), &capsule_);
            if (i == 5) shape->addChildShape(btTransform(btQuaternion(0, 0, 0.3f), btVector3(0.2f, 1.2f, 0)), &arm_);
            // Sixteen steps of 0.7 rad go round the ring more than once. Body i + 9 is turned 6.3
            // rad from body i, almost a full turn, so the two start about 4 cm apart and overlap
            // from the beginning.
            const float a = 0.7f * static_cast<float>(i);
            btRigidBody* body = Add(*shape, 60, btVector3(2.5f * std::cos(a), 0.05f, 2.5f * std::sin(a)));
            body->setLinearVelocity(btVector3(-1.5f * std::cos(a), 0, -1.5f * std::sin(a)));
            // Bodies whose index is not a multiple of 3 turn about the vertical axis only and stay
            // upright; the others can fall over.
            if (i % 3) body->setAngularFactor(btVector3(0, 1, 0));
            compounds_.push_back(std::move(shape));
            bodies_.push_back(body);
        }
        for (int i = 0; i < 16; i += 2) {
            auto volume = std::make_unique<btCollisionObject>();
            volume->setCollisionShape(&greeting_);
            volume->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
            volume->setActivationState(DISABLE_DEACTIVATION);
            world_->addCollisionObject(volume.get());
            volumes_.push_back(std::move(volume));
        }
    }
    ~CharacterWorld() {
        // Objects leave the world before they are freed, because members are destroyed in reverse
        // order and the volumes would otherwise go while world_ still lists them. Counting down
        // keeps the indices valid as the list shrinks.
        for (int i = world_->getNumCollisionObjects() - 1; i >= 0; --i)
            world_->removeCollisionObject(world_->getCollisionObjectArray()[i]);
        for (btRigidBody* b : owned_) delete b;
    }

    void Step() {
        // There is a volume for every second body, so volume 3 follows body 6. It is moved before
        // the step so that its pairs are found at the current pose.
        for (size_t v = 0; v < volumes_.size(); ++v)
            volumes_[v]->setWorldTransform(bodies_[2 * v]->getWorldTransform());
        // With 0 substeps Bullet advances by exactly the given time once, without saving up a
        // remainder or interpolating poses.
        world_->stepSimulation(0.02f, 0, 0.02f);
    }

    // Every pose and every contact, as raw numbers, in the dispatcher's order.
    std::vector<float> State() const {
        std::vector<float> out;
        auto put = [&out](const btVector3& v) { out.insert(out.end(), {v.x(), v.y(), v.z()}); };
        for (const btRigidBody* b : bodies_) {
            const btTransform& t = b->getWorldTransform();
            put(t.getOrigin());
            for (int r = 0; r < 3; ++r) put(t.getBasis()[r]);
        }
        for (int m = 0; m < dispatcher_->getNumManifolds(); ++m) {
            const btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(m);
            // Pointers differ between the two worlds, but positions in the object list do not.
            // There are 25 objects, fewer than 100, so the sum is unique: objects 2 and 5 give
            // 205.
            out.push_back(static_cast<float>(IndexOf(manifold->getBody0()) * 100 + IndexOf(manifold->getBody1())));
            for (int p = 0; p < manifold->getNumContacts(); ++p) {
                const btManifoldPoint& pt = manifold->getContactPoint(p);
                put(pt.m_localPointA);
                put(pt.m_localPointB);
                put(pt.m_normalWorldOnB);
                out.insert(out.end(), {pt.getDistance(), pt.m_combinedFriction, static_cast<float>(pt.m_index0),
                                       static_cast<float>(pt.m_index1), static_cast<float>(pt.getLifeTime())});
            }
        }
        return out;
    }
    int Manifolds() const { return dispatcher_->getNumManifolds(); }
    // How many pairs of the broadphase the compound pair algorithm serves.
    int CompoundPairs() const {
        int n = 0;
        const btBroadphasePairArray& pairs = world_->getPairCache()->getOverlappingPairArray();
        for (int i = 0; i < pairs.size(); ++i)
            n += dynamic_cast<engine::CompoundPairAlgorithm*>(pairs[i].m_algorithm) != nullptr;
        return n;
    }

private:
    btRigidBody* Add(btCollisionShape& shape, float mass, const btVector3& at) {
        btVector3 inertia(0, 0, 0);
        // A mass of 0 makes the body static in Bullet, and its inertia stays zero; this is how the
        // ground is added.
        if (mass > 0) shape.calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
        info.m_startWorldTransform.setOrigin(at);
        auto* body = new btRigidBody(info);
        // Without this, bodies at rest would fall asleep and drop out of the comparison's later
        // steps.
        body->setActivationState(DISABLE_DEACTIVATION);
        owned_.push_back(body);
        world_->addRigidBody(body);
        return body;
    }
    int IndexOf(const btCollisionObject* o) const {
        const btCollisionObjectArray& all = world_->getCollisionObjectArray();
        for (int i = 0; i < all.size(); ++i)
            if (all[i] == o) return i;
        return -1;
    }

    // The order of the members matters: the dispatcher points to the configuration, and the world
    // to the dispatcher, broadphase and solver, so each is declared before its user and destroyed
    // after it.
    btDefaultCollisionConfiguration config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    btBoxShape ground_{btVector3(50, 0.5f, 50)};
    btCapsuleShape capsule_{0.3f, 1.0f};
    btBoxShape arm_{btVector3(0.1f, 0.3f, 0.1f)};
    btSphereShape greeting_{2.0f};
    std::vector<std::unique_ptr<btCompoundShape>> compounds_;
    std::vector<std::unique_ptr<btCollisionObject>> volumes_;
    // The first list holds the characters only, in the order the volumes count on. The second also
    // holds the ground and is the one the destructor deletes from.
    std::vector<btRigidBody*> bodies_, owned_;
};

// Characters run into each other, the ground and each other's volumes, fall over and slide apart:
// every pose and every contact point stays the same to the bit, step after step.
TEST(CompoundPairs, GiveBulletsContactsAndPosesToTheBit) {
    CharacterWorld bullet(false), ours(true);
    int busiest = 0;
    for (int step = 0; step < 400; ++step) {
        bullet.Step();
        ours.Step();
        const std::vector<float> expected = bullet.State(), got = ours.State();
        // Sizes come first, since the byte comparison reads as many floats from both lists.
        // Stopping at the first difference names the step where the worlds part.
        ASSERT_EQ(got.size(), expected.size()) << "step " << step;
        ASSERT_EQ(std::memcmp(got.data(), expected.data(), got.size() * sizeof(float)), 0) << "step " << step;
        busiest = std::max(busiest, ours.Manifolds());
    }
    // Equal results would mean little if nothing touched or the algorithm were not in use, so the
    // run must have been crowded and pairs must be served in one world and none in the other.
    EXPECT_GT(busiest, 30);
    EXPECT_GT(ours.CompoundPairs(), 10);
    EXPECT_EQ(bullet.CompoundPairs(), 0);
}

}  // namespace
}  // namespace physicstest
