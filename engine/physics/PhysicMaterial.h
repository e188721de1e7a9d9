#pragma once
// Surface response of a collider: friction and bounce, and how two surfaces combine them.
// Held by value on the collider; assigning a new one (SetMaterial) takes effect at once.
#include <string>

#include "engine/core/TypeInfo.h"

namespace engine {

// When two colliders touch, the combine mode of higher priority wins: Maximum > Multiply > Minimum > Average.
enum class PhysicMaterialCombine { Average = 0, Minimum = 2, Multiply = 1, Maximum = 3 };

struct PhysicMaterial {
    std::string name;
    float dynamicFriction = 0.6f;  ///< [Limit: >= 0]
    float staticFriction = 0.6f;   ///< [Limit: >= 0]
    float bounciness = 0.0f;       ///< [Limit: 0..1]
    PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;

    bool operator==(const PhysicMaterial&) const = default;

    // The friction Bullet uses for a contact between a and b (Bullet keeps one coefficient, so the
    // larger of static and dynamic friction is used: a resting body holds as the static value says).
    static float CombinedFriction(const PhysicMaterial& a, const PhysicMaterial& b);
    static float CombinedBounciness(const PhysicMaterial& a, const PhysicMaterial& b);
    static float Combine(float a, float b, PhysicMaterialCombine modeA, PhysicMaterialCombine modeB);

    static void Reflect(RecordReflector<PhysicMaterial>& r);
};

}  // namespace engine
