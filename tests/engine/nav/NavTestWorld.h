#pragma once
// A small nav world for agent tests: a 40 m floor (top at y = 0) and a 6 m island beyond a gap (or
// other geometry), built from a triangle soup and handed to the nav system, and agents made by hand.
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavSystem.h"

namespace navtest {

constexpr float kFrame = 1.0f / 60.0f;

inline engine::NavBuildGeometry FloorAndIsland() {
    engine::NavBuildGeometry g;
    g.AppendBox({0, -0.5f, 0}, {20, 0.5f, 20}, engine::Quat(1, 0, 0, 0), engine::NavMesh::kWalkable);
    g.AppendBox({30, -0.5f, 0}, {3, 0.5f, 3}, engine::Quat(1, 0, 0, 0), engine::NavMesh::kWalkable);
    return g;
}

// A floor at y = 0 and a 12 m slab whose top is 3 m up (big enough to stay a region of its own with
// 1 m cells), joined by a ramp of the given grade (none at 0)
// that climbs along +x to the slab's edge at x = 12.
inline engine::NavBuildGeometry FloorAndSlab(float grade) {
    engine::NavBuildGeometry g;
    g.AppendBox({0, -0.5f, 0}, {30, 0.5f, 6}, engine::Quat(1, 0, 0, 0), engine::NavMesh::kWalkable);
    g.AppendBox({18, 2.9f, 0}, {6, 0.1f, 6}, engine::Quat(1, 0, 0, 0), engine::NavMesh::kWalkable);
    if (grade <= 0) return g;
    const float run = 3 / grade, length = std::hypot(run, 3.0f), angle = std::atan(grade);
    const engine::Vec3 top(12 - run / 2, 1.5f, 0), normal(-std::sin(angle), std::cos(angle), 0);
    g.AppendBox(top - normal * 0.1f, {length / 2, 0.1f, 2}, glm::angleAxis(angle, engine::Vec3(0, 0, 1)),
                engine::NavMesh::kWalkable);
    return g;
}

inline engine::NavBuildSettings AgentSettings() {
    engine::NavBuildSettings s;
    s.agentRadius = 0.3f;
    s.agentHeight = 1.8f;
    return s;
}

class World {
public:
    explicit World(const engine::NavBuildGeometry& geometry = FloorAndIsland()) {
        nav = engine.system<engine::NavSystem>();
        nav->UseMesh(engine::NavMeshBuilder::Build(geometry, AgentSettings()));
    }

    engine::NavMeshAgent& MakeAgent(const engine::Vec3& at, const std::string& name = "Walker") {
        engine::GameObject* go = engine.CreateGameObject(name);
        go->transform().setPosition(at);
        auto* agent = go->AddComponent<engine::NavMeshAgent>();
        agent->radius = 0.3f;
        agent->height = 1.8f;
        return *agent;
    }

    // Steps frames until `done` holds or the time runs out; returns whether it held.
    template <typename F>
    bool RunUntil(F done, float seconds) {
        for (float t = 0; t < seconds; t += kFrame) {
            engine.Step(kFrame);
            if (done()) return true;
        }
        return false;
    }
    void Run(float seconds) {
        RunUntil([] { return false; }, seconds);
    }

    engine::Engine engine;
    engine::NavSystem* nav = nullptr;
};

inline float FlatDistance(const engine::Vec3& a, const engine::Vec3& b) {
    return glm::length(engine::Vec2(a.x - b.x, a.z - b.z));
}

}  // namespace navtest
