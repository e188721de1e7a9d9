#include "engine/physics/StepBroadphase.h"

namespace engine {

namespace {

// Whether two boxes meet, compared as Bullet's own tree walks compare them (faces touching count).
inline bool Meet(const btDbvtAabbMm& a, const btDbvtAabbMm& b) {
    return a.Mins().x() <= b.Maxs().x() && a.Maxs().x() >= b.Mins().x() && a.Mins().y() <= b.Maxs().y() &&
           a.Maxs().y() >= b.Mins().y() && a.Mins().z() <= b.Maxs().z() && a.Maxs().z() >= b.Mins().z();
}

// Bullet's lists of the proxies moved in a stage.
inline void ListRemove(btDbvtProxy* item, btDbvtProxy*& list) {
    if (item->links[0])
        item->links[0]->links[1] = item->links[1];
    else
        list = item->links[1];
    if (item->links[1]) item->links[1]->links[0] = item->links[0];
}

inline void ListAppend(btDbvtProxy* item, btDbvtProxy*& list) {
    item->links[0] = nullptr;
    item->links[1] = list;
    if (list) list->links[0] = item;
    list = item;
}

}  // namespace

StepBroadphase::StepBroadphase() {
    stack_.reserve(128);
}

// Bullet's own update of a proxy's box, step for step, with the pair search of PairLeafWith.
void StepBroadphase::setAabb(btBroadphaseProxy* absProxy, const btVector3& aabbMin, const btVector3& aabbMax,
                             btDispatcher*) {
    btDbvtProxy* proxy = static_cast<btDbvtProxy*>(absProxy);
    ATTRIBUTE_ALIGNED16(btDbvtVolume) aabb = btDbvtVolume::FromMM(aabbMin, aabbMax);
    bool collide = false;
    if (proxy->stage == STAGECOUNT) {
        // A resting proxy moves to the tree of moving ones.
        m_sets[FIXED_SET].remove(proxy->leaf);
        proxy->leaf = m_sets[DYNAMIC_SET].insert(aabb, proxy);
        collide = true;
    } else {
        ++m_updates_call;
        if (Meet(proxy->leaf->volume, aabb)) {
            const btVector3 delta = aabbMin - proxy->m_aabbMin;
            btVector3 velocity(((proxy->m_aabbMax - proxy->m_aabbMin) / 2) * m_prediction);
            if (delta[0] < 0) velocity[0] = -velocity[0];
            if (delta[1] < 0) velocity[1] = -velocity[1];
            if (delta[2] < 0) velocity[2] = -velocity[2];
            if (m_sets[DYNAMIC_SET].update(proxy->leaf, aabb, velocity, gDbvtMargin)) {
                ++m_updates_done;
                collide = true;
            }
        } else {
            m_sets[DYNAMIC_SET].update(proxy->leaf, aabb);
            ++m_updates_done;
            collide = true;
        }
    }
    ListRemove(proxy, m_stageRoots[proxy->stage]);
    proxy->m_aabbMin = aabbMin;
    proxy->m_aabbMax = aabbMax;
    proxy->stage = m_stageCurrent;
    ListAppend(proxy, m_stageRoots[m_stageCurrent]);
    if (!collide) return;
    m_needcleanup = true;
    if (m_deferedcollide) return;
    PairLeafWith(m_sets[FIXED_SET], proxy->leaf);
    PairLeafWith(m_sets[DYNAMIC_SET], proxy->leaf);
}

void StepBroadphase::PairLeafWith(const btDbvt& tree, const btDbvtNode* leaf) {
    if (!tree.m_root || !leaf) return;
    const btDbvtAabbMm& box = leaf->volume;
    btDbvtProxy* leafProxy = static_cast<btDbvtProxy*>(leaf->data);
    stack_.clear();
    const btDbvtNode* node = tree.m_root;
    for (;;) {
        // Depth first, the second child before the first, as Bullet's stack of node pairs runs.
        if (node != leaf && Meet(node->volume, box)) {
            if (node->isinternal()) {
                stack_.push_back(node->childs[0]);
                node = node->childs[1];
                continue;
            }
            // Most pairs found are held already; the cache would look them up after asking the
            // overlap filter, which changes nothing for a pair it holds.
            btDbvtProxy* other = static_cast<btDbvtProxy*>(node->data);
            if (!m_paircache->findPair(other, leafProxy)) m_paircache->addOverlappingPair(other, leafProxy);
            ++m_newpairs;
        }
        if (stack_.empty()) return;
        node = stack_.back();
        stack_.pop_back();
    }
}

}  // namespace engine
