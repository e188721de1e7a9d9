#pragma once
// What an animator layer reports about a state it plays: a snapshot taken when asked.
#include <cstdint>
#include <string_view>

#include "engine/anim/AnimatorController.h"

namespace engine {

struct AnimatorStateInfo {
    // The controller's state (shared, immutable asset data); null when the layer plays nothing.
    const AnimatorStateDef* state = nullptr;
    std::string_view layerName;
    // Passes so far: the integer part counts completed loops; it keeps growing past 1 after a
    // non-looping state has ended, as callers waiting for "above 1" expect.
    float normalizedTime = 0;
    float length = 0;
    float speed = 1;
    bool loop = false;
    int32_t shortNameHash = 0;
    int32_t fullPathHash = 0;
    int32_t tagHash = 0;

    bool valid() const { return state != nullptr; }
    std::string_view name() const { return state ? std::string_view(state->name) : std::string_view(); }
    // True for the state's name or for "<layer>.<state>".
    bool IsName(std::string_view n) const;
    bool IsTag(std::string_view t) const { return state && state->tag == t; }
};

}  // namespace engine
