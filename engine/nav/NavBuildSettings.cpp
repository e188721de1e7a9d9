/*
 * Brings build settings into usable ranges on a copy, one field at a time, and leaves the caller's
 * values as they were.
 */
#include "engine/nav/NavBuildSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {

void Limit(float& value, float lo, float hi, const char* name) {
    if (std::isfinite(value) && value >= lo && value <= hi) return;
    // NaN and infinity both become the lower limit.
    const float fixed = std::isfinite(value) ? std::clamp(value, lo, hi) : lo;
    LogError("nav mesh build: {} {} is out of range [{}, {}], using {}", name, value, lo, hi, fixed);
    value = fixed;
}

}  // namespace

NavBuildSettings NavBuildSettings::Validated() const {
    NavBuildSettings s = *this;
    Limit(s.cellSize, 0.01f, 10.0f, "cell size");
    Limit(s.cellHeight, 0.01f, 10.0f, "cell height");
    Limit(s.agentRadius, 0.0f, 100.0f, "agent radius");
    // The lower limit is the cell height just fixed above, so that must come first: cell height
    // 0.5 raises agent height 0.3 to 0.5.
    Limit(s.agentHeight, s.cellHeight, 100.0f, "agent height");
    Limit(s.maxClimb, 0.0f, 100.0f, "max climb");
    Limit(s.maxSlope, 0.0f, 89.0f, "max slope");
    return s;
}

}  // namespace engine
