/*
 * Turns the geometry of the live walkables into one mesh with a crowd on it, and advances that
 * crowd after each update. Rebuild gathers triangles, looks the result up in the cache by key,
 * builds on a miss and passes the data to UseMesh, which replaces mesh and crowd together. Agents
 * and obstacles stay listed across replacements: DropMesh detaches them while the old mesh still
 * exists, and UseMesh attaches them to the new one. Either both mesh and crowd exist between calls
 * or neither does.
 */
#include "engine/nav/NavSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavWalkable.h"

namespace engine {

KV_REGISTER_SYSTEM(NavSystem);

namespace {

template <typename T>
void AddTo(std::vector<Ref<T>>& list, T& item) {
    // The index doubles as the membership flag, so registering an item twice leaves one entry.
    if (item.registryIndex >= 0) return;
    item.registryIndex = static_cast<int>(list.size());
    list.emplace_back(&item);
}

template <typename T>
void RemoveFrom(std::vector<Ref<T>>& list, T& item) {
    const int i = item.registryIndex;
    if (i < 0 || i >= static_cast<int>(list.size())) return;
    // The last entry fills the gap and takes over its index: removing 1 from a list of four moves
    // entry 3 to place 1. Removing the last entry leaves nothing to renumber.
    list[i] = list.back();
    list.pop_back();
    if (i < static_cast<int>(list.size()))
        if (T* moved = list[i].get()) moved->registryIndex = i;
    item.registryIndex = -1;
}

// Components leave in OnDisable; this only catches one destroyed without it.
template <typename T>
void DropDeadEntries(std::vector<Ref<T>>& list) {
    for (size_t i = 0; i < list.size();) {
        if (list[i].get()) {
            ++i;
            continue;
        }
        // The index does not advance here, because the entry moved in from the back may be dead
        // too.
        list[i] = list.back();
        list.pop_back();
        if (i < list.size())
            if (T* moved = list[i].get()) moved->registryIndex = static_cast<int>(i);
    }
}

}  // namespace

NavSystem::NavSystem() : crowdCapacity_(NavCrowd::kMaxAgents) {
    cache_.SetDiskFolder(defaultCacheFolder_);
}

void NavSystem::setCrowdCapacity(int capacity) {
    capacity = std::max(1, capacity);
    if (capacity == crowdCapacity_) return;
    crowdCapacity_ = capacity;
    // UseMesh takes the pointer by value, which keeps the mesh data alive while the mesh that held
    // it is destroyed.
    if (mesh_) UseMesh(mesh_->shared());
}

NavSystem::~NavSystem() {
    DropMesh();
}

// The component list is dereferenced without a null test, so Rebuild checks for it before calling.
void NavSystem::GatherGeometry(const Scene* leaving, NavBuildGeometry& geometry, NavBuildSettings& settings) const {
    const auto* walkables = Engine::Get().componentsOfType(NavWalkable::StaticType());
    bool first = true;
    for (Component* c : *walkables) {
        auto* w = static_cast<NavWalkable*>(c);
        if (!w->isActiveAndEnabled() || (leaving && w->gameObject().scene() == leaving)) continue;
        if (first) settings = w->settings();
        if (!first && !(w->settings() == settings))
            LogWarning("NavWalkable on '{}': build settings differ from the first walkable's; the first ones are used",
                       w->name());
        first = false;
        w->AppendGeometry(geometry);
    }
}

bool NavSystem::HasWalkables(const Scene& scene) {
    const auto* walkables = Engine::Get().componentsOfType(NavWalkable::StaticType());
    if (!walkables) return false;
    for (const Component* c : *walkables)
        if (c->gameObject().scene() == &scene) return true;
    return false;
}

bool NavSystem::Rebuild(const Scene* leaving) {
    NavBuildGeometry geometry;
    NavBuildSettings settings;
    if (Engine::Get().componentsOfType(NavWalkable::StaticType())) GatherGeometry(leaving, geometry, settings);
    if (geometry.empty()) {
        DropMesh();
        return false;
    }
    const uint64_t key = NavMeshBuilder::Key(geometry, settings);
    std::shared_ptr<const NavMeshData> data = cache_.Find(key);
    lastFromCache_ = data != nullptr;
    if (!data) {
        data = NavMeshBuilder::Build(geometry, settings);
        cache_.Store(data);
    }
    // This reads the build time before the pointer is moved away below; a cache hit or a failed
    // build counts as 0.
    lastBuildSeconds_ = lastFromCache_ || !data ? 0.0 : data->buildSeconds;
    UseMesh(std::move(data));
    return mesh_ != nullptr;
}

void NavSystem::UseMesh(std::shared_ptr<const NavMeshData> data) {
    DropMesh();
    if (!data) return;
    mesh_ = NavMesh::Create(std::move(data));
    if (mesh_) crowd_ = NavCrowd::Create(*mesh_, crowdCapacity_);
    // One test covers both failures, as the crowd is still null when no mesh could be made.
    if (!crowd_) {
        mesh_.reset();
        return;
    }
    NavMesh::SetCurrent(mesh_.get());
    NavCrowd::SetCurrent(crowd_.get());
    // Obstacles cut their holes first, so agents join a mesh that already has them.
    for (auto& ref : obstacles_)
        if (NavMeshObstacle* o = ref.get()) o->Apply();
    for (auto& ref : agents_)
        if (NavMeshAgent* a = ref.get()) a->Join();
}

// Undoes UseMesh in reverse: agents and obstacles let go while crowd and mesh still exist, then
// the crowd is destroyed before the mesh it was created on.
void NavSystem::DropMesh() {
    if (!mesh_) return;
    for (auto& ref : agents_)
        if (NavMeshAgent* a = ref.get()) a->Leave();
    for (auto& ref : obstacles_)
        if (NavMeshObstacle* o = ref.get()) o->Release();
    NavCrowd::SetCurrent(nullptr);
    NavMesh::SetCurrent(nullptr);
    crowd_.reset();
    mesh_.reset();
}

void NavSystem::OnSceneLoaded(Scene& scene) {
    if (HasWalkables(scene)) Rebuild();
}

void NavSystem::OnSceneUnloading(Scene& scene) {
    // The unloading scene's walkables are still listed at this point, so the scene is passed along
    // to be left out.
    if (HasWalkables(scene)) Rebuild(&scene);
}

void NavSystem::OnAfterUpdate() {
    Step(Time::deltaTime());
}

void NavSystem::Step(float dt) {
    // A zero time step, as in a paused game, leaves agents and obstacles untouched.
    if (!crowd_ || dt <= 0) return;
    DropDeadEntries(obstacles_);
    DropDeadEntries(agents_);
    for (auto& ref : obstacles_)
        if (NavMeshObstacle* o = ref.get()) o->FollowChanges();
    for (auto& ref : agents_)
        if (NavMeshAgent* a = ref.get()) a->BeforeStep();
    crowd_->Update(dt);
    for (auto& ref : agents_)
        if (NavMeshAgent* a = ref.get()) a->AfterStep(dt);
}

void NavSystem::Register(NavMeshAgent& agent) {
    AddTo(agents_, agent);
    // Without a crowd the agent is only listed; UseMesh joins it once a mesh arrives.
    if (crowd_) agent.Join();
}

void NavSystem::Unregister(NavMeshAgent& agent) {
    agent.Leave();
    RemoveFrom(agents_, agent);
}

void NavSystem::Register(NavMeshObstacle& obstacle) {
    AddTo(obstacles_, obstacle);
    if (mesh_) obstacle.Apply();
}

void NavSystem::Unregister(NavMeshObstacle& obstacle) {
    obstacle.Release();
    RemoveFrom(obstacles_, obstacle);
}

}  // namespace engine
