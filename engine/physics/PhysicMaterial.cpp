/*
 * Ranks the combine modes, cleans two materials' values and merges them into the one friction and
 * one bounciness of a contact. PhysicsSystem's contact callback calls the two Combined functions
 * for new contacts, and both end in Combine.
 */
#include "engine/physics/PhysicMaterial.h"

#include <algorithm>

namespace engine {

// These numbers don't follow the ranking: Multiply is 1 and Minimum 2, yet Multiply beats Minimum.
// Priority therefore ranks by case, not by value.
KV_ENUM_VALUES(PhysicMaterialCombine, {"Average", 0}, {"Multiply", 1}, {"Minimum", 2}, {"Maximum", 3});

namespace {
int Priority(PhysicMaterialCombine mode) {
    switch (mode) {
        case PhysicMaterialCombine::Average:
            return 0;
        case PhysicMaterialCombine::Minimum:
            return 1;
        case PhysicMaterialCombine::Multiply:
            return 2;
        case PhysicMaterialCombine::Maximum:
            return 3;
    }
    return 0;
}
}  // namespace

float PhysicMaterial::Combine(float a, float b, PhysicMaterialCombine modeA, PhysicMaterialCombine modeB) {
    // The ranks are all different, so a tie means equal modes and swapping the surfaces changes
    // nothing. Average 0.6 against Minimum 0.2 ranks 0 against 1, so Minimum wins and gives 0.2.
    PhysicMaterialCombine mode = Priority(modeA) >= Priority(modeB) ? modeA : modeB;
    switch (mode) {
        case PhysicMaterialCombine::Average:
            return (a + b) * 0.5f;
        case PhysicMaterialCombine::Minimum:
            return std::min(a, b);
        case PhysicMaterialCombine::Multiply:
            return a * b;
        case PhysicMaterialCombine::Maximum:
            return std::max(a, b);
    }
    return (a + b) * 0.5f;
}

float PhysicMaterial::CombinedFriction(const PhysicMaterial& a, const PhysicMaterial& b) {
    // A negative friction counts as 0 before the modes combine.
    float fa = std::max(0.0f, std::max(a.dynamicFriction, a.staticFriction));
    float fb = std::max(0.0f, std::max(b.dynamicFriction, b.staticFriction));
    return Combine(fa, fb, a.frictionCombine, b.frictionCombine);
}

float PhysicMaterial::CombinedBounciness(const PhysicMaterial& a, const PhysicMaterial& b) {
    float ba = std::clamp(a.bounciness, 0.0f, 1.0f);
    float bb = std::clamp(b.bounciness, 0.0f, 1.0f);
    return Combine(ba, bb, a.bounceCombine, b.bounceCombine);
}

void PhysicMaterial::Reflect(RecordReflector<PhysicMaterial>& r) {
    r.field("name", &PhysicMaterial::name)
        .field("dynamicFriction", &PhysicMaterial::dynamicFriction)
        .field("staticFriction", &PhysicMaterial::staticFriction)
        .field("bounciness", &PhysicMaterial::bounciness)
        .field("frictionCombine", &PhysicMaterial::frictionCombine)
        .field("bounceCombine", &PhysicMaterial::bounceCombine);
}

}  // namespace engine
