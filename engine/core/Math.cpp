/*
 * Blends, rotates and steps colors, vectors and quaternions, taking and returning angles in
 * degrees. Inputs with no usable direction get a fixed answer instead of a division by zero, and
 * cosines are clamped before acos because rounding can push them past 1.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine {

Color Color::Lerp(const Color& a, const Color& b, float t) {
    t = math::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

namespace math {

Quat AngleAxis(float degrees, const Vec3& axis) {
    float len = glm::length(axis);
    if (len < 1e-8f) return Quat(1, 0, 0, 0);
    return glm::angleAxis(degrees * kDeg2Rad, axis / len);
}

Quat Euler(const Vec3& d) {
    return AngleAxis(d.y, Up()) * AngleAxis(d.x, Right()) * AngleAxis(d.z, Forward());
}

// Maps any angle into 0 up to 360, so -30 becomes 330; a hair under a full turn reads as 0, which
// hides rounding noise.
static float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    if (r >= 359.9995f) r = 0;
    return r;
}

Vec3 EulerAngles(const Quat& qIn) {
    Quat q = glm::normalize(qIn);
    // Rotation matrix of q = Ry * Rx * Rz; recover x from m[2][1] (row 1 of column 2).
    glm::mat3 m = glm::mat3_cast(q);
    float sinX = -m[2][1];
    sinX = std::clamp(sinX, -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y, z;
    if (std::fabs(sinX) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // With x near 90 or -90 degrees, y and z turn about the same axis and cannot be told
        // apart, so z is fixed at 0 and y carries the whole turn.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg)};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    float len = glm::length(forward);
    if (len < 1e-8f) return Quat(1, 0, 0, 0);
    Vec3 f = forward / len;
    Vec3 r = glm::cross(up, f);
    // When up is parallel to forward the cross product vanishes, so the X axis stands in for up,
    // then Z in case forward lies along X.
    if (glm::length(r) < 1e-6f) r = glm::cross(Vec3(1, 0, 0), f);
    if (glm::length(r) < 1e-6f) r = glm::cross(Vec3(0, 0, 1), f);
    r = glm::normalize(r);
    Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

float Angle(const Quat& a, const Quat& b) {
    // q and -q are the same rotation, so the sign is dropped and the result stays within 0 to 180.
    float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
    d = std::min(d, 1.0f);
    return 2.0f * std::acos(d) * kRad2Deg;
}

float Angle(const Vec3& from, const Vec3& to) {
    float denom = glm::length(from) * glm::length(to);
    if (denom < 1e-12f) return 0;
    return std::acos(std::clamp(glm::dot(from, to) / denom, -1.0f, 1.0f)) * kRad2Deg;
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    float angle = Angle(from, to);
    // Also keeps the division below away from zero. For rotations 90 degrees apart and a limit of
    // 30, t is 1/3.
    if (angle < 1e-4f) return to;
    float t = std::min(1.0f, maxDegrees / angle);
    return glm::slerp(from, to, t);
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

// Lands exactly on the target once it is within reach: from 9 towards 10 with a step of 3 gives
// 10, not 12.
float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
    Vec3 d = target - current;
    float len = glm::length(d);
    if (len <= maxDelta || len < 1e-9f) return target;
    return current + d / len * maxDelta;
}

float Distance(const Vec3& a, const Vec3& b) { return glm::length(a - b); }

}  // namespace math
}  // namespace engine
