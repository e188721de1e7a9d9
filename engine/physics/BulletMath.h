/*
 * Copies vectors, quaternions and poses component by component between the two libraries, without
 * changing axes or units.
 */
#pragma once
// Conversions between the engine's GLM types and Bullet's.
#include <btBulletDynamicsCommon.h>

#include "engine/core/Math.h"

namespace engine {

inline btVector3 ToBt(const Vec3& v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion ToBt(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Vec3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline Quat FromBt(const btQuaternion& q) {
    // GLM's constructor takes w first, while Bullet's takes it last.
    return Quat(q.w(), q.x(), q.y(), q.z());
}
inline btTransform ToBt(const Vec3& p, const Quat& q) {
    return btTransform(ToBt(q), ToBt(p));
}

}  // namespace engine
