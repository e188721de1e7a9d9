#pragma once
// Engine-wide math types. Y is up, forward is +Z; angles in the API are degrees.
#include <cstring>
#include <type_traits>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    bool operator==(const Color&) const = default;
    static Color Lerp(const Color& a, const Color& b, float t);
};

namespace math {
constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

inline Vec3 Forward() { return {0, 0, 1}; }
inline Vec3 Up() { return {0, 1, 0}; }
inline Vec3 Right() { return {1, 0, 0}; }

// Euler angles in degrees, applied Z then X then Y (roll, pitch, yaw), as the game's content expects.
Quat Euler(const Vec3& degrees);
Vec3 EulerAngles(const Quat& q);
Quat AngleAxis(float degrees, const Vec3& axis);
Quat LookRotation(const Vec3& forward, const Vec3& up = Up());
float Angle(const Quat& a, const Quat& b);
float Angle(const Vec3& from, const Vec3& to);
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);
float Clamp01(float v);
float Lerp(float a, float b, float t);
float MoveTowards(float current, float target, float maxDelta);
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta);
float Distance(const Vec3& a, const Vec3& b);

// Whether two values of plain floats hold the same bits (unlike ==, -0 and +0 differ and a NaN equals
// itself): what a result kept from the same inputs needs, since the same bits give the same answer.
template <typename T>
bool SameBits(const T& a, const T& b) {
    static_assert(std::is_trivially_copyable_v<T>);
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace math

}  // namespace engine
