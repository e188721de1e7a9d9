/*
 * Turns a JSON file into the numbers that set up a crowd run: floor, obstacles, nav mesh settings,
 * characters and queries. Load reads and parses the text, then Read copies the values over the
 * defaults already in the struct and checks the counts. A missing field therefore keeps its
 * default, while a missing section is an error. After a failure the scenario may be partly filled
 * and should not be used.
 */
#pragma once
// The crowd benchmark's scenario, read from crowd-scenario.json beside this header.
#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Value.h"
#include "engine/nav/NavBuildSettings.h"
#include "engine/nav/NavCrowd.h"

namespace bench {

// The initialisers double as the fallbacks for absent fields. sphereReach, nearTargetRange and
// capacity are not read from the file, so they keep what the struct or the caller gave them.
struct CrowdScenario {
    float floorSizeX = 200, floorSizeZ = 200, floorTopY = 0;
    std::array<float, 3> obstacleSize{4, 3, 4};
    std::vector<std::array<float, 2>> obstacleCentres;
    engine::NavBuildSettings nav;
    int characters = 150;
    float capsuleRadius = 0.3f, capsuleCylinderHeight = 1.2f, speed = 1.5f, gravity = 9.8f;
    float arrivalRadius = 0.5f;
    int rays = 1000;
    float rayLength = 1.5f;
    int spheres = 1000;
    float sphereRadius = 0.3f, sphereReach = 1.5f;
    float nearTargetRange = 10.0f;
    float step = 0.02f;
    int steps = 600;
    uint64_t seed = 12345;
    // How many agents the crowd holds (the nav system's setting; the bench's --crowd-capacity).
    int capacity = engine::NavCrowd::kMaxAgents;

    // The cylinder leaves out the two round caps, each one radius high: 1.2 + 2 * 0.3 = 1.8 by
    // default.
    float capsuleHeight() const { return capsuleCylinderHeight + 2 * capsuleRadius; }

    static std::filesystem::path DefaultPath() {
        // __FILE__ is the path of this header as the compiler saw it, so the default works only
        // where the source tree is still at that place; a relative path depends on the working
        // directory.
        return std::filesystem::path(__FILE__).parent_path() / "crowd-scenario.json";
    }

    // False with a message when the file is missing or does not hold a scenario.
    static bool Load(const std::filesystem::path& path, CrowdScenario& out, std::string& error) {
        std::ifstream in(path);
        if (!in) {
            error = "cannot read " + path.string();
            return false;
        }
        std::stringstream text;
        text << in.rdbuf();
        engine::Value v;
        if (!engine::Value::Parse(text.str(), v, error)) {
            // The parser has put its message in error, and the path is set in front of it to show
            // which file is meant.
            error = path.string() + ": " + error;
            return false;
        }
        return Read(v, out, error);
    }

private:
    // A value of another type, such as a number written as text, counts as absent and gives the
    // fallback without an error.
    static float F(const engine::Value& v, std::string_view key, float fallback) {
        const engine::Value& x = v.get(key);
        return x.isNumber() ? static_cast<float>(x.asDouble()) : fallback;
    }

    static bool Read(const engine::Value& v, CrowdScenario& s, std::string& error) {
        const engine::Value& floor = v.get("floor");
        const engine::Value& obstacles = v.get("obstacles");
        const engine::Value& nav = v.get("navmesh");
        const engine::Value& chars = v.get("characters");
        const engine::Value& queries = v.get("queries_per_step");
        if (!floor.isObject() || !obstacles.isObject() || !nav.isObject() || !chars.isObject() || !queries.isObject()) {
            error = "the scenario needs floor, obstacles, navmesh, characters and queries_per_step";
            return false;
        }
        s.floorSizeX = F(floor, "size_x", s.floorSizeX);
        s.floorSizeZ = F(floor, "size_z", s.floorSizeZ);
        s.floorTopY = F(floor, "top_y", s.floorTopY);
        const engine::Value& size = obstacles.get("size");
        // A shorter list changes only the leading sizes, and entries past the third are ignored.
        for (size_t i = 0; i < 3 && i < size.size(); ++i) s.obstacleSize[i] = static_cast<float>(size[i].asDouble());
        const engine::Value& centres = obstacles.get("centres_xz");
        // Entries without exactly two elements are skipped. The others are appended, so a scenario
        // that is loaded twice would hold its obstacles twice; start from a fresh one.
        for (size_t i = 0; i < centres.size(); ++i)
            if (centres[i].size() == 2)
                s.obstacleCentres.push_back(
                    {static_cast<float>(centres[i][0].asDouble()), static_cast<float>(centres[i][1].asDouble())});
        s.nav.cellSize = F(nav, "cell_size", s.nav.cellSize);
        s.nav.cellHeight = F(nav, "cell_height", s.nav.cellHeight);
        s.nav.agentRadius = F(nav, "agent_radius", s.nav.agentRadius);
        s.nav.agentHeight = F(nav, "agent_height", s.nav.agentHeight);
        s.nav.maxClimb = F(nav, "max_climb", s.nav.maxClimb);
        s.nav.maxSlope = F(nav, "max_slope_deg", s.nav.maxSlope);
        // Counts pass through a float and are cut towards zero, so 150.9 becomes 150.
        s.characters = static_cast<int>(F(chars, "count", static_cast<float>(s.characters)));
        s.capsuleRadius = F(chars, "capsule_radius", s.capsuleRadius);
        s.capsuleCylinderHeight = F(chars, "capsule_cylinder_height", s.capsuleCylinderHeight);
        s.speed = F(chars, "speed", s.speed);
        s.gravity = F(chars, "gravity", s.gravity);
        s.arrivalRadius = F(chars, "arrival_radius", s.arrivalRadius);
        s.rays = static_cast<int>(F(queries, "rays", static_cast<float>(s.rays)));
        s.rayLength = F(queries, "ray_length", s.rayLength);
        s.spheres = static_cast<int>(F(queries, "overlap_spheres", static_cast<float>(s.spheres)));
        s.sphereRadius = F(queries, "sphere_radius", s.sphereRadius);
        s.step = F(v, "step", s.step);
        s.steps = static_cast<int>(F(v, "steps", static_cast<float>(s.steps)));
        // Read as an integer and not through F, because a float cannot hold every whole number
        // above 16777216 and would change large seeds.
        s.seed = static_cast<uint64_t>(v.get("seed").asInt());
        // Written as !(step > 0) so that a NaN is refused as well. Rays and spheres may be 0,
        // which leaves that kind of query out.
        if (s.characters <= 0 || s.steps <= 0 || !(s.step > 0) || s.rays < 0 || s.spheres < 0) {
            error = "the scenario needs characters, steps and a step length above 0";
            return false;
        }
        return true;
    }
};

}  // namespace bench
