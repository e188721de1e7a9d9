#pragma once
// Settings of a nav mesh build: the agent the mesh is made for and the voxel grid it is sampled on.
#include <cstdint>

namespace engine {

struct NavBuildSettings {
    float agentRadius = 0.5f;  ///< Clearance kept from walls and ledges. [Limit: >= 0] [Unit: m]
    float agentHeight = 2.0f;  ///< Head room needed to pass. [Limit: > 0] [Unit: m]
    float maxClimb = 0.4f;     ///< Highest step the agent walks up. [Limit: >= 0] [Unit: m]
    float maxSlope = 45.0f;    ///< Steepest walkable slope. [Limit: 0..89] [Unit: degrees]
    float cellSize = 0.2f;     ///< Horizontal voxel size. [Limit: >= 0.01] [Unit: m]
    float cellHeight = 0.2f;   ///< Vertical voxel size. [Limit: >= 0.01] [Unit: m]

    bool operator==(const NavBuildSettings&) const = default;

    // Puts every value inside its limits, logging each one that was out; returns the fixed copy.
    NavBuildSettings Validated() const;
};

}  // namespace engine
