/*
 * Supplies path points from the waypoint list or, when that is empty, from the object's children.
 * Enabling registers the path with AnimSystem, which is where Find looks it up by name.
 */
#include "engine/anim/PathManager.h"

#include "engine/anim/AnimSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

KV_REGISTER_COMPONENT(PathManager);

void PathManager::Reflect(Reflector<PathManager>& r) {
    r.field("waypoints", &PathManager::waypoints);
}

PathManager* PathManager::Find(std::string_view pathName) {
    AnimSystem* system = Engine::Get().system<AnimSystem>();
    return system ? system->FindPath(pathName) : nullptr;
}

void PathManager::OnEnable() {
    if (AnimSystem* system = Engine::Get().system<AnimSystem>()) system->Add(*this);
}

void PathManager::OnDisable() {
    if (AnimSystem* system = Engine::Get().system<AnimSystem>()) system->Remove(*this);
}

// Must choose its source by the same test as point(), or indices would not match. Destroyed
// waypoints still count: three entries with one destroyed remain three points.
size_t PathManager::pointCount() const {
    return waypoints.empty() ? transform().childCount() : waypoints.size();
}

Vec3 PathManager::point(size_t i) const {
    if (waypoints.empty()) {
        Transform* child = transform().GetChild(i);
        return child ? child->position() : transform().position();
    }
    if (i >= waypoints.size()) return transform().position();
    // A destroyed waypoint falls back to the path's own position rather than the origin.
    Transform* t = waypoints[i].get();
    return t ? t->position() : transform().position();
}

}  // namespace engine
