#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletDynamicsCommon.h>

#include <random>

#include "PhysicsFixture.h"
#include "engine/physics/RayWalk.h"

namespace physicstest {
namespace {

// Records the broadphase leaves a ray is handed, set up as the world's rays set up their callbacks.
struct LeafRecorder : btBroadphaseRayCallback {
    std::vector<const btBroadphaseProxy*> leaves;
    LeafRecorder(const btVector3& dir, float length) {
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0 ? 1u : 0u;
        }
        m_lambda_max = length;
    }
    bool process(const btBroadphaseProxy* proxy) override {
        leaves.push_back(proxy);
        return true;
    }
};

struct BoxRecorder : btBroadphaseAabbCallback {
    std::vector<const btBroadphaseProxy*> leaves;
    bool process(const btBroadphaseProxy* proxy) override {
        leaves.push_back(proxy);
        return true;
    }
};

class RayWalk : public PhysicsTest {
protected:
    // Resting boxes of every size, falling and moved bodies around them, so both of the
    // broadphase's trees (resting and moving) hold many overlapping leaves.
    void BuildCrowd() {
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> at(-20, 20), size(0.05f, 6), ball(0.1f, 2);
        Floor();
        for (int i = 0; i < 150; ++i)
            Box("Rest" + std::to_string(i), {at(rng), at(rng) * 0.2f + 2, at(rng)}, {size(rng), size(rng), size(rng)});
        for (int i = 0; i < 60; ++i)
            balls_.push_back(Ball("Ball" + std::to_string(i), {at(rng), 6 + at(rng) * 0.1f, at(rng)}, ball(rng), 1));
        for (int i = 0; i < 30; ++i)
            volumes_.push_back(Box("Volume" + std::to_string(i), {at(rng), 1, at(rng)}, {4, 4, 4}, true));
        Steps(5);
        for (size_t i = 0; i < volumes_.size(); ++i) volumes_[i]->transform().setPosition({at(rng), 1, at(rng)});
        Steps(1);
    }
    std::vector<SphereCollider*> balls_;
    std::vector<BoxCollider*> volumes_;
};

// The walk hands over the same leaves as Bullet's own, in the same order, for rays of every length
// and slant: straight down and level (directions with zero parts), short probes and long sight lines.
TEST_F(RayWalk, MeetsTheSameLeavesAsBulletsWalk) {
    BuildCrowd();
    auto& broadphase = static_cast<btDbvtBroadphase&>(*physics().World()->getBroadphase());
    ASSERT_GT(broadphase.m_sets[0].m_leaves, 10);
    ASSERT_GT(broadphase.m_sets[1].m_leaves, 10);
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> at(-22, 22), part(-1, 1), length(0.05f, 60);
    const btVector3 axes[] = {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}, {0.6f, 0, 0.8f}};
    std::vector<const btDbvtNode*> stack;
    int met = 0;
    for (int r = 0; r < 2000; ++r) {
        const btVector3 from(at(rng), at(rng) * 0.2f + 2, at(rng));
        btVector3 dir = r % 2 ? axes[r / 2 % 4] : btVector3(part(rng), part(rng), part(rng));
        if (dir.length2() < 1e-4f) continue;
        dir.normalize();
        const float reach = r % 3 ? 0.5f + 0.01f * static_cast<float>(r % 7) : length(rng);
        const btVector3 to = from + dir * reach;
        LeafRecorder bullet(dir, reach), ours(dir, reach);
        broadphase.rayTest(from, to, bullet);
        engine::WalkRay(broadphase, from, to, ours, stack);
        ASSERT_EQ(ours.leaves, bullet.leaves) << "ray " << r;
        met += static_cast<int>(bullet.leaves.size());
    }
    EXPECT_GT(met, 2000);
}

// The box walk hands over the same leaves as Bullet's aabbTest, in the same order: boxes of every size,
// flat ones, and boxes that only touch a leaf's face.
TEST_F(RayWalk, BoxesMeetTheSameLeavesAsBulletsAabbTest) {
    BuildCrowd();
    auto& broadphase = static_cast<btDbvtBroadphase&>(*physics().World()->getBroadphase());
    std::mt19937 rng(13);
    std::uniform_real_distribution<float> at(-22, 22), half(0, 4);
    std::vector<const btDbvtNode*> stack;
    size_t met = 0;
    for (int r = 0; r < 2000; ++r) {
        const btVector3 centre(at(rng), at(rng) * 0.2f + 2, at(rng));
        btVector3 extent(half(rng), half(rng), half(rng));
        if (r % 5 == 0) extent[r % 3] = 0;
        btVector3 lo = centre - extent, hi = centre + extent;
        if (r % 7 == 0) {
            // Touching a resting leaf's box from outside along x.
            const btDbvtNode* leaf = broadphase.m_sets[1].m_root;
            while (leaf->isinternal()) leaf = leaf->childs[r / 7 % 2];
            const float width = hi.x() - lo.x();
            lo.setX(leaf->volume.Maxs().x());
            hi.setX(lo.x() + width);
        }
        BoxRecorder bullet, ours;
        broadphase.aabbTest(lo, hi, bullet);
        engine::WalkBox(broadphase, lo, hi, ours, stack);
        ASSERT_EQ(ours.leaves, bullet.leaves) << "box " << r;
        met += bullet.leaves.size();
    }
    EXPECT_GT(met, 2000u);
}

}  // namespace
}  // namespace physicstest
