#include "engine/physics/RayWalk.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The ray in plain numbers, for the tests below, and a box around the whole ray a little larger
// than it (by far more than the rounding of the slab test), which every box the ray meets overlaps.
struct Slabs {
    float from[3], inverse[3], reach;
    unsigned sign[3];
    alignas(16) float lo[4];
    alignas(16) float hi[4];
};

// Whether a tree box overlaps the box [lo, hi] (faces touching count, as in Bullet's Intersect). A
// comparison with NaN leaves the box in, as the plain comparisons do.
inline bool BoxesMeet(const float* lo, const float* hi, const btDbvtAabbMm& box) {
    const btVector3& mi = box.Mins();
    const btVector3& mx = box.Maxs();
#if defined(__SSE2__)
    const __m128 out = _mm_or_ps(_mm_cmpgt_ps(_mm_loadu_ps(&mi[0]), _mm_load_ps(hi)),
                                 _mm_cmplt_ps(_mm_loadu_ps(&mx[0]), _mm_load_ps(lo)));
    return (_mm_movemask_ps(out) & 7) == 0;
#else
    return !(mi[0] > hi[0] || mx[0] < lo[0] || mi[1] > hi[1] || mx[1] < lo[1] || mi[2] > hi[2] || mx[2] < lo[2]);
#endif
}

// Bullet's slab test of a ray against a box (btRayAabb2 for a ray without thickness, between 0 and
// the ray's length), step for step, so that each box passes or fails exactly as it does there.
inline bool SlabsMeet(const Slabs& r, const btDbvtAabbMm& box) {
    const btVector3* bounds[2] = {&box.Mins(), &box.Maxs()};
    float tmin = ((*bounds[r.sign[0]])[0] - r.from[0]) * r.inverse[0];
    float tmax = ((*bounds[1 - r.sign[0]])[0] - r.from[0]) * r.inverse[0];
    const float tymin = ((*bounds[r.sign[1]])[1] - r.from[1]) * r.inverse[1];
    const float tymax = ((*bounds[1 - r.sign[1]])[1] - r.from[1]) * r.inverse[1];
    if ((tmin > tymax) || (tymin > tmax)) return false;
    if (tymin > tmin) tmin = tymin;
    if (tymax < tmax) tmax = tymax;
    const float tzmin = ((*bounds[r.sign[2]])[2] - r.from[2]) * r.inverse[2];
    const float tzmax = ((*bounds[1 - r.sign[2]])[2] - r.from[2]) * r.inverse[2];
    if ((tmin > tzmax) || (tzmin > tmax)) return false;
    if (tzmin > tmin) tmin = tzmin;
    if (tzmax < tmax) tmax = tzmax;
    return (tmin < r.reach) && (tmax > 0.0f);
}

// Whether the walk takes the node. Only leaves need Bullet's slab test: a child's box lies inside
// its parent's, and the slab test's numbers grow and shrink with the box's bounds, so an inner node
// the ray misses by that test holds no leaf that passes it. Leaving it in costs a few box tests
// below it, never a leaf Bullet's walk would not hand over.
struct RayTest {
    const Slabs& slabs;
    bool operator()(const btDbvtNode* node) const {
        return BoxesMeet(slabs.lo, slabs.hi, node->volume) && (node->isinternal() || SlabsMeet(slabs, node->volume));
    }
};

// Whether a node's box overlaps the query box.
struct BoxTest {
    alignas(16) float lo[4];
    alignas(16) float hi[4];
    bool operator()(const btDbvtNode* node) const { return BoxesMeet(lo, hi, node->volume); }
};

// Depth first, each node's children tested before they are taken, so the leaves met are handed over
// in Bullet's order (the second child first). The walk goes on into the second child and keeps the
// first for later; the nodes kept are the roots of disjoint subtrees, so the tree's leaf count bounds
// them.
template <typename Takes>
void WalkTree(const btDbvt& tree, const Takes& takes, btBroadphaseAabbCallback& callback,
              std::vector<const btDbvtNode*>& stack) {
    const btDbvtNode* node = tree.m_root;
    if (!node || !takes(node)) return;
    const size_t bound = static_cast<size_t>(std::max(tree.m_leaves, 1)) + 1;
    if (stack.size() < bound) stack.resize(bound);
    const btDbvtNode** const base = stack.data();
    const btDbvtNode** top = base;
    for (;;) {
        if (node->isleaf()) {
            callback.process(static_cast<const btBroadphaseProxy*>(node->data));
        } else {
            const btDbvtNode* first = node->childs[0];
            const btDbvtNode* second = node->childs[1];
            const bool takeFirst = takes(first);
            if (takes(second)) {
                if (takeFirst) *top++ = first;
                node = second;
                continue;
            }
            if (takeFirst) {
                node = first;
                continue;
            }
        }
        if (top == base) return;
        node = *--top;
    }
}

}  // namespace

void WalkRay(const btDbvtBroadphase& broadphase, const btVector3& from, const btVector3& to,
             btBroadphaseRayCallback& ray, std::vector<const btDbvtNode*>& stack) {
    Slabs slabs;
    for (int i = 0; i < 3; ++i) {
        slabs.from[i] = from[i];
        slabs.inverse[i] = ray.m_rayDirectionInverse[i];
        slabs.sign[i] = ray.m_signs[i];
    }
    slabs.reach = ray.m_lambda_max;
    for (int i = 0; i < 3; ++i) {
        const float margin = 1e-3f + 1e-5f * (std::abs(from[i]) + std::abs(to[i]));
        slabs.lo[i] = std::min(from[i], to[i]) - margin;
        slabs.hi[i] = std::max(from[i], to[i]) + margin;
    }
    slabs.lo[3] = slabs.hi[3] = 0;
    // The moving objects' tree first, then the resting ones', as Bullet walks them.
    const RayTest test{slabs};
    WalkTree(broadphase.m_sets[0], test, ray, stack);
    WalkTree(broadphase.m_sets[1], test, ray, stack);
}

void WalkBox(const btDbvtBroadphase& broadphase, const btVector3& lo, const btVector3& hi,
             btBroadphaseAabbCallback& callback, std::vector<const btDbvtNode*>& stack) {
    BoxTest test;
    for (int i = 0; i < 3; ++i) {
        test.lo[i] = lo[i];
        test.hi[i] = hi[i];
    }
    test.lo[3] = test.hi[3] = 0;
    // The moving objects' tree first, then the resting ones', as Bullet's aabbTest walks them.
    WalkTree(broadphase.m_sets[0], test, callback, stack);
    WalkTree(broadphase.m_sets[1], test, callback, stack);
}

}  // namespace engine
