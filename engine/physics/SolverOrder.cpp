/*
 * Makes contact solving repeatable by replacing orders that depend on pair history with ones
 * derived from object ids and positions in the union-find. SortManifolds builds a key for each
 * manifold, sorts, and writes the result back into the dispatcher's own array.
 * OrderedIslandManager renames the islands before the base class stores them on the objects.
 */
#include "engine/physics/SolverOrder.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace engine {

namespace {

uint32_t IdOf(const btCollisionObject* o) {
    const btBroadphaseProxy* proxy = o->getBroadphaseHandle();
    // An object without a broadphase proxy gets 0 rather than a null dereference.
    return proxy ? static_cast<uint32_t>(proxy->m_uniqueId) : 0u;
}

// The parts a manifold joins (a compound's child, a mesh's triangle), from its first contact; an
// empty manifold gives the solver nothing, so where it stands does not matter.
uint64_t PartsOf(const btPersistentManifold& m, bool swapped) {
    if (m.getNumContacts() == 0) return 0;
    const btManifoldPoint& p = m.getContactPoint(0);
    // Unsigned arithmetic lets an index of -1 wrap without undefined overflow. Index 2 with part 1
    // gives 2 * 65599 + 1 = 131199.
    uint32_t a = static_cast<uint32_t>(p.m_index0) * 65599u + static_cast<uint32_t>(p.m_partId0);
    uint32_t b = static_cast<uint32_t>(p.m_index1) * 65599u + static_cast<uint32_t>(p.m_partId1);
    if (swapped) std::swap(a, b);
    return (uint64_t{a} << 32) | b;
}

}  // namespace

SolverOrder::SolverOrder() {
    keyed_.reserve(1024);
}

void SolverOrder::SortManifolds(btCollisionDispatcher& dispatcher) {
    const int n = dispatcher.getNumManifolds();
    if (n < 2) return;
    btPersistentManifold** manifolds = dispatcher.getInternalManifoldPointer();
    keyed_.clear();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = manifolds[i];
        uint32_t a = IdOf(m->getBody0()), b = IdOf(m->getBody1());
        // The lower id goes in the high half, so ids (9, 4) and (4, 9) share one key; the parts
        // are swapped along with them to stay with their objects.
        const bool swapped = b < a;
        if (swapped) std::swap(a, b);
        keyed_.push_back({(uint64_t{a} << 32) | b, PartsOf(*m, swapped), m});
    }
    std::sort(keyed_.begin(), keyed_.end());
    for (int i = 0; i < n; ++i) {
        // Written back only after all keys are made, since this overwrites the array they were
        // read from.
        manifolds[i] = keyed_[static_cast<size_t>(i)].manifold;
        manifolds[i]->m_index1a = i;  // where the dispatcher looks for it when it is freed
    }
}

void OrderedIslandManager::storeIslandActivationState(btCollisionWorld* world) {
    btUnionFind& islands = getUnionFind();
    const int n = islands.getNumElements();
    roots_.resize(static_cast<size_t>(n));
    lowest_.assign(static_cast<size_t>(n), -1);
    for (int i = 0; i < n; ++i) {
        const int root = islands.find(i);
        roots_[static_cast<size_t>(i)] = root;
        // i rises, so the first member seen for a root is the lowest.
        if (lowest_[static_cast<size_t>(root)] < 0) lowest_[static_cast<size_t>(root)] = i;
    }
    // A separate pass, because find follows the ids being changed here. If 1, 3 and 4 share root
    // 3, all three get id 1, and 1 becomes its own root.
    for (int i = 0; i < n; ++i) islands.getElement(i).m_id = lowest_[static_cast<size_t>(roots_[static_cast<size_t>(i)])];
    btSimulationIslandManager::storeIslandActivationState(world);
}

}  // namespace engine
