#pragma once
// The broadphase walks of a ray and of a box: every leaf of the two trees of Bullet's box tree
// broadphase whose box the ray meets within its length (or the box overlaps), handed to the callback. The same boxes pass as in Bullet's
// own walk (the same slab test on the same numbers, the same order), with less work per node: the
// characters' probes cast tens of short rays each step through trees crowded with moving bodies
// and their volumes.
#include <vector>

struct btBroadphaseAabbCallback;
class btBroadphaseRayCallback;
class btDbvtBroadphase;
class btVector3;
struct btDbvtNode;

namespace engine {

// The ray runs from `from` toward `to` as far as the callback's length (its direction's inverse,
// signs and length are the callback's, as Bullet's walk takes them); `to` must be the point at that
// length. `stack` is scratch kept by the caller, so a walk allocates nothing once it has grown.
void WalkRay(const btDbvtBroadphase& broadphase, const btVector3& from, const btVector3& to,
             btBroadphaseRayCallback& ray, std::vector<const btDbvtNode*>& stack);

// Every leaf of the two trees whose box overlaps the box from `lo` to `hi` (touching counts), handed to
// the callback: the same leaves in the same order as Bullet's aabbTest, without its stack allocated
// on every call.
void WalkBox(const btDbvtBroadphase& broadphase, const btVector3& lo, const btVector3& hi,
             btBroadphaseAabbCallback& callback, std::vector<const btDbvtNode*>& stack);

}  // namespace engine
