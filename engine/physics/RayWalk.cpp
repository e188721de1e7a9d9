#include "engine/physics/RayWalk.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The ray in plain numbers, for the tests below, and a box around the whole ray a little larger
// than it (by far more than the rounding of the slab test), which every box the ray meets overlaps.
struct Slabs {
    float from[3], inverse[3], reach;
    unsigned sign[3];
    float lo[3], hi[3];
};

// Most boxes of a tree are far from a short ray: a box that misses the box around the ray is left at
// once. The others take Bullet's slab test of a ray against a box (btRayAabb2 for a ray without
// thickness, between 0 and the ray's length), step for step, so that each box passes or fails
// exactly as it does there.
inline bool Meets(const Slabs& r, const btDbvtAabbMm& box) {
    const btVector3& mi = box.Mins();
    const btVector3& mx = box.Maxs();
    if (mi[0] > r.hi[0] || mx[0] < r.lo[0] || mi[1] > r.hi[1] || mx[1] < r.lo[1] || mi[2] > r.hi[2] ||
        mx[2] < r.lo[2])
        return false;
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

// Depth first, each node's children tested before they are kept, so the nodes met are taken in
// Bullet's order (the second child first).
void WalkTree(const btDbvtNode* root, const Slabs& slabs, btBroadphaseRayCallback& ray,
              std::vector<const btDbvtNode*>& stack) {
    if (!root || !Meets(slabs, root->volume)) return;
    stack.clear();
    stack.push_back(root);
    while (!stack.empty()) {
        const btDbvtNode* node = stack.back();
        stack.pop_back();
        if (node->isleaf()) {
            ray.process(static_cast<const btBroadphaseProxy*>(node->data));
            continue;
        }
        for (const btDbvtNode* child : node->childs)
            if (Meets(slabs, child->volume)) stack.push_back(child);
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
    // The moving objects' tree first, then the resting ones', as Bullet walks them.
    WalkTree(broadphase.m_sets[0].m_root, slabs, ray, stack);
    WalkTree(broadphase.m_sets[1].m_root, slabs, ray, stack);
}

}  // namespace engine
