#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "engine/physics/SolverOrder.h"

namespace physicstest {
namespace {

// Objects known to the broadphase by an id, as the world's objects are.
struct Objects {
    explicit Objects(int n) : proxies(static_cast<size_t>(n)), objects(static_cast<size_t>(n)) {
        for (int i = 0; i < n; ++i) {
            proxies[static_cast<size_t>(i)].m_uniqueId = 100 - 7 * i;  // ids need not follow creation
            objects[static_cast<size_t>(i)].setBroadphaseHandle(&proxies[static_cast<size_t>(i)]);
            objects[static_cast<size_t>(i)].setCollisionShape(&shape);
        }
    }
    btCollisionObject* at(int i) { return &objects[static_cast<size_t>(i)]; }
    btSphereShape shape{0.5f};
    std::vector<btBroadphaseProxy> proxies;
    std::vector<btCollisionObject> objects;
};

// The manifolds' object ids and first parts, in the dispatcher's order.
std::vector<std::pair<int, int>> Order(btCollisionDispatcher& d) {
    std::vector<std::pair<int, int>> out;
    for (int i = 0; i < d.getNumManifolds(); ++i) {
        const btPersistentManifold* m = d.getManifoldByIndexInternal(i);
        EXPECT_EQ(m->m_index1a, i);
        int a = m->getBody0()->getBroadphaseHandle()->m_uniqueId, b = m->getBody1()->getBroadphaseHandle()->m_uniqueId;
        if (a > b) std::swap(a, b);
        const int part = m->getNumContacts() ? m->getContactPoint(0).m_index0 + m->getContactPoint(0).m_index1 : -1;
        out.emplace_back(a * 1000 + b, part);
    }
    return out;
}

// The same manifolds made in two different orders, with others made and freed in between (as
// trigger pairs and pairs of bodies that parted come and go), end in one order; the dispatcher can
// still free any of them afterwards.
TEST(SolverOrder, ManifoldsMadeInAnyOrderAreSortedByTheirObjectsAndParts) {
    btDefaultCollisionConfiguration config;
    Objects o(6);
    // (object, object, part): two manifolds of one pair differ by the part they join.
    const int pairs[][3] = {{0, 1, 0}, {2, 3, 0}, {1, 4, 0}, {5, 0, 0}, {3, 4, 1}, {4, 3, 2}, {2, 5, 0}};
    auto build = [&](btCollisionDispatcher& d, bool reversed) {
        std::vector<btPersistentManifold*> churn;
        const int n = static_cast<int>(std::size(pairs));
        for (int k = 0; k < n; ++k) {
            const auto& p = pairs[reversed ? n - 1 - k : k];
            btPersistentManifold* m = d.getNewManifold(o.at(p[0]), o.at(p[1]));
            btManifoldPoint point(btVector3(0, 0, 0), btVector3(0, 0, 0), btVector3(0, 1, 0), -0.01f);
            point.m_index0 = p[2];
            m->addManifoldPoint(point);
            if (k % 2 == 0) churn.push_back(d.getNewManifold(o.at(k % 6), o.at((k + 2) % 6)));
        }
        for (btPersistentManifold* m : churn) d.releaseManifold(m);
    };
    btCollisionDispatcher first(&config), second(&config);
    build(first, false);
    build(second, true);
    ASSERT_NE(Order(first), Order(second));  // Bullet's own order follows the history
    engine::SolverOrder sortFirst, sortSecond;
    sortFirst.SortManifolds(first);
    sortSecond.SortManifolds(second);
    const std::vector<std::pair<int, int>> sorted = Order(first);
    EXPECT_EQ(sorted, Order(second));
    EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end(),
                               [](const auto& x, const auto& y) { return x.first < y.first; }));
    // Freeing after the sort finds each manifold where it now stands.
    while (first.getNumManifolds() > 0) {
        first.releaseManifold(first.getManifoldByIndexInternal(first.getNumManifolds() / 2));
        Order(first);
    }
    while (second.getNumManifolds() > 0) second.releaseManifold(second.getManifoldByIndexInternal(0));
}

// Islands are named after their lowest member, whichever order the unions came in.
TEST(SolverOrder, IslandsAreNamedAfterTheirLowestBodyWhateverTheOrderOfUnions) {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btCollisionWorld world(&dispatcher, &broadphase, &config);
    btSphereShape ball(0.5f);
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    for (int i = 0; i < 7; ++i) {
        bodies.push_back(std::make_unique<btRigidBody>(1.0f, nullptr, &ball, btVector3(1, 1, 1)));
        world.addCollisionObject(bodies.back().get());
    }
    // Islands {0, 3, 5}, {1, 6}, {2}, {4}, joined in two orders.
    const std::pair<int, int> unions[] = {{5, 3}, {3, 0}, {6, 1}};
    std::vector<int> tags[2];
    for (int order = 0; order < 2; ++order) {
        engine::OrderedIslandManager islands;
        islands.initUnionFind(7);
        for (int k = 0; k < 3; ++k) {
            const auto& u = unions[order ? 2 - k : k];
            if (order) islands.getUnionFind().unite(u.first, u.second);
            else islands.getUnionFind().unite(u.second, u.first);
        }
        islands.storeIslandActivationState(&world);
        for (const auto& b : bodies) tags[order].push_back(b->getIslandTag());
    }
    EXPECT_EQ(tags[0], (std::vector<int>{0, 1, 2, 0, 4, 0, 1}));
    EXPECT_EQ(tags[1], tags[0]);
    for (int i = world.getNumCollisionObjects() - 1; i >= 0; --i)
        world.removeCollisionObject(world.getCollisionObjectArray()[i]);
}

}  // namespace
}  // namespace physicstest
