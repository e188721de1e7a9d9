#include "engine/physics/StepBroadphase.h"

#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <utility>
#include <vector>

namespace {

// One broadphase with its proxies, driven by the same moves as its twin.
struct Side {
    explicit Side(std::unique_ptr<btDbvtBroadphase> bp) : broadphase(std::move(bp)), dispatcher(&config) {}

    void Add(const btVector3& lo, const btVector3& hi) {
        proxies.push_back(broadphase->createProxy(lo, hi, BOX_SHAPE_PROXYTYPE, nullptr, 1, -1, &dispatcher));
    }
    // The pair cache's pairs in its own order, by the proxies' ids.
    std::vector<std::pair<int, int>> Pairs() {
        std::vector<std::pair<int, int>> out;
        btBroadphasePairArray& pairs = broadphase->getOverlappingPairCache()->getOverlappingPairArray();
        for (int i = 0; i < pairs.size(); ++i)
            out.emplace_back(pairs[i].m_pProxy0->m_uniqueId, pairs[i].m_pProxy1->m_uniqueId);
        return out;
    }

    btDefaultCollisionConfiguration config;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    btCollisionDispatcher dispatcher;
    std::vector<btBroadphaseProxy*> proxies;
};

// A crowd walking, stopping, teleporting and resting among resting boxes of every size: both
// broadphases hold the same pairs, in the same order, after every step.
TEST(StepBroadphase, SamePairsInTheSameOrderAsBullet) {
    Side bullet(std::make_unique<btDbvtBroadphase>());
    Side ours(std::make_unique<engine::StepBroadphase>());
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> at(-30, 30), size(0.1f, 8), unit(0, 1), step(-0.06f, 0.06f);
    std::vector<btVector3> lo, hi;
    for (int i = 0; i < 400; ++i) {
        btVector3 c(at(rng), at(rng) * 0.1f, at(rng));
        btVector3 h = i < 250 ? btVector3(size(rng), size(rng), size(rng)) * 0.5f : btVector3(0.3f, 0.9f, 0.3f);
        lo.push_back(c - h);
        hi.push_back(c + h);
        bullet.Add(lo.back(), hi.back());
        ours.Add(lo.back(), hi.back());
    }
    size_t pairsSeen = 0;
    for (int s = 0; s < 300; ++s) {
        for (size_t i = 250; i < lo.size(); ++i) {
            const float roll = unit(rng);
            if (roll < 0.2f) continue;  // resting this step: moves to the resting tree after a while
            btVector3 d(0, 0, 0);
            if (roll < 0.22f)
                d = btVector3(at(rng), 0, at(rng)) * 0.2f;  // a teleport
            else if (roll < 0.9f)
                d = btVector3(step(rng), 0, step(rng));
            lo[i] += d;
            hi[i] += d;
            bullet.broadphase->setAabb(bullet.proxies[i], lo[i], hi[i], &bullet.dispatcher);
            ours.broadphase->setAabb(ours.proxies[i], lo[i], hi[i], &ours.dispatcher);
        }
        bullet.broadphase->calculateOverlappingPairs(&bullet.dispatcher);
        ours.broadphase->calculateOverlappingPairs(&ours.dispatcher);
        const auto expected = bullet.Pairs();
        ASSERT_EQ(ours.Pairs(), expected) << "step " << s;
        ASSERT_EQ(ours.broadphase->m_newpairs, bullet.broadphase->m_newpairs) << "step " << s;
        pairsSeen += expected.size();
    }
    EXPECT_GT(pairsSeen, 300u * 50u);  // the crowd really meets things
    for (size_t i = 0; i < lo.size(); ++i) {
        bullet.broadphase->destroyProxy(bullet.proxies[i], &bullet.dispatcher);
        ours.broadphase->destroyProxy(ours.proxies[i], &ours.dispatcher);
    }
}

}  // namespace
