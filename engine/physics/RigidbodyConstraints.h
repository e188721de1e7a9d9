/*
 * Defines the axis locks as combinable bits, with operators to join, intersect and invert them and
 * a test for whether a set holds a given lock.
 */
#pragma once
// Axes a Rigidbody may not move along or turn about (world axes), as bit flags.
#include "engine/core/TypeInfo.h"

namespace engine {

enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    // The union of the three position bits, 2 + 4 + 8; FreezeRotation is 16 + 32 + 64, and
    // FreezeAll joins both.
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
    // Masked so that no undefined bits appear: ~FreezePositionY is 126 - 4 = 122.
    return static_cast<RigidbodyConstraints>(~static_cast<int>(a) & static_cast<int>(RigidbodyConstraints::FreezeAll));
}
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints flag) {
    // Every bit of flag must be present: FreezePositionX alone does not satisfy FreezePosition.
    // None is satisfied by any set.
    return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

}  // namespace engine
