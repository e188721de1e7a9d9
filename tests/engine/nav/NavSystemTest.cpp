// The nav mesh of a loaded scene: built from the colliders its walkables mark, cached by content.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavSystem.h"

using namespace engine;

namespace {

// A 30 m floor, a 4 m crate marked not walkable on it, a walker and an untouched decoration.
std::string SceneText(float crateX) {
    // The crate's x is spliced in between two raw strings, so 5 becomes 5.000000, which is still a
    // valid number. The floor's top is at y = 0, and the crate stands on it from 0 to 3 m, 2 m to
    // each side of crateX.
    return R"({"objects": [
        {"name": "Floor", "position": [0, -0.5, 0], "components": [
            {"type": "BoxCollider", "size": [30, 1, 30]},
            {"type": "NavWalkable", "agentRadius": 0.3, "agentHeight": 1.8}]},
        {"name": "Crate", "position": [)" +
           std::to_string(crateX) + R"(, 1.5, 0], "components": [
            {"type": "BoxCollider", "size": [4, 3, 4]},
            {"type": "NavWalkable", "area": 1, "agentRadius": 0.3, "agentHeight": 1.8}]},
        {"name": "Lamp", "position": [8, 2, 8], "components": [{"type": "BoxCollider", "size": [1, 4, 1]}]},
        {"name": "Walker", "position": [-10, 0, 0], "components": [
            {"type": "NavMeshAgent", "radius": 0.3, "height": 1.8, "speed": 4}]}]})";
}

// Needs a loaded scene with an object named Walker that carries a NavMeshAgent, as neither lookup
// is checked for null.
bool WalkerOnMesh(Engine& e) {
    return e.Find("Walker")->GetComponent<NavMeshAgent>()->isOnNavMesh();
}

}  // namespace

TEST(NavSystem, SceneLoadBuildsFromMarkedCollidersOnly) {
    Engine e;
    ASSERT_NE(e.scenes().LoadFromText(SceneText(0), "Yard"), nullptr);
    NavSystem* nav = e.system<NavSystem>();
    // The mesh is there as soon as the load returns; no step has run yet.
    ASSERT_NE(nav->mesh(), nullptr);
    EXPECT_GT(nav->lastBuildSeconds(), 0.0);
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition({8, 0, 8}, hit, 0.5f, NavMesh::kAllAreas));   // lamp is not geometry
    // The nearest side of the crate is 2 m from this point, so a search of 0.5 m cannot reach the
    // open floor.
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.5f, NavMesh::kAllAreas));  // crate blocks
    EXPECT_FALSE(NavMesh::SamplePosition({0, 3, 0}, hit, 0.5f, NavMesh::kAllAreas));  // and is not walked on

    auto* walker = e.Find("Walker")->GetComponent<NavMeshAgent>();
    ASSERT_TRUE(walker->isOnNavMesh());
    ASSERT_TRUE(walker->SetDestination({10, 0, 0}));
    // The loop ends once the path is neither pending nor held, or after 600 steps, which is 10 s.
    // At 4 m/s the 20 m and the small detour round the crate take a little over 5 s.
    for (int i = 0; i < 600 && (walker->pathPending() || walker->hasPath()); ++i) e.Step(1.0f / 60.0f);
    // The expected height is the walker's own, so only x and z count.
    EXPECT_LT(glm::length(walker->transform().position() - Vec3(10, walker->transform().position().y, 0)), 0.1f);
}

TEST(NavSystem, ReloadingTheSameSceneTakesTheMeshFromTheCache) {
    Engine e;
    NavSystem* nav = e.system<NavSystem>();
    ASSERT_NE(e.scenes().LoadFromText(SceneText(0), "Yard"), nullptr);
    EXPECT_FALSE(nav->lastCameFromCache());
    EXPECT_EQ(nav->cache().misses(), 1);

    ASSERT_NE(e.scenes().LoadFromText(SceneText(0), "Yard"), nullptr);
    EXPECT_TRUE(nav->lastCameFromCache());
    EXPECT_EQ(nav->cache().hits(), 1);
    // A mesh from the cache reports a build time of exactly 0, while a real build reports more.
    EXPECT_EQ(nav->lastBuildSeconds(), 0.0);
    EXPECT_TRUE(e.Find("Walker")->GetComponent<NavMeshAgent>()->isOnNavMesh());

    // Moved geometry is other content: built anew.
    ASSERT_NE(e.scenes().LoadFromText(SceneText(5), "Yard"), nullptr);
    EXPECT_FALSE(nav->lastCameFromCache());
    NavMeshHit hit;
    // With the crate at x = 5 its near side is at x = 3, so the origin is open floor again. A
    // stale mesh would still have the hole here.
    EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.5f, NavMesh::kAllAreas));
}

TEST(NavSystem, DiskCacheServesANewProcess) {
    const auto folder = std::filesystem::temp_directory_path() / "kv-nav-system-cache";
    // A run that stopped at a failed ASSERT skips the removal at the end, and files left by it
    // would give the first engine a hit it must not have.
    std::filesystem::remove_all(folder);
    {
        // The inner block destroys the first engine before the second exists, so the two share
        // nothing but the folder.
        Engine first;
        first.system<NavSystem>()->cache().SetDiskFolder(folder);
        ASSERT_NE(first.scenes().LoadFromText(SceneText(0), "Yard"), nullptr);
        EXPECT_FALSE(first.system<NavSystem>()->lastCameFromCache());
    }
    Engine second;
    NavSystem* nav = second.system<NavSystem>();
    // The folder has to be set before the load, because the load is what looks the mesh up.
    nav->cache().SetDiskFolder(folder);
    ASSERT_NE(second.scenes().LoadFromText(SceneText(0), "Yard"), nullptr);
    EXPECT_TRUE(nav->lastCameFromCache());
    ASSERT_NE(nav->mesh(), nullptr);
    std::filesystem::remove_all(folder);
}

TEST(NavSystem, UnloadingTheSceneDropsItsMesh) {
    Engine e;
    ASSERT_NE(e.scenes().LoadFromText(SceneText(0), "Yard"), nullptr);
    ASSERT_NE(NavMesh::Current(), nullptr);
    // Loaded without the additive mode, this scene replaces the yard. It has no walkables, so no
    // mesh takes the old one's place.
    ASSERT_NE(e.scenes().LoadFromText(R"({"objects": [{"name": "Empty"}]})", "Empty"), nullptr);
    EXPECT_EQ(NavMesh::Current(), nullptr);
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 5.0f, NavMesh::kAllAreas));
    EXPECT_FALSE(hit.hit);
}

TEST(NavSystem, UnloadingAnAdditiveSceneKeepsTheRestOfTheMesh) {
    Engine e;
    ASSERT_NE(e.scenes().LoadFromText(SceneText(0), "Yard"), nullptr);
    ASSERT_NE(e.scenes().LoadFromText(R"({"objects": [
        {"name": "Annex", "position": [40, -0.5, 0], "components": [
            {"type": "BoxCollider", "size": [10, 1, 10]},
            {"type": "NavWalkable", "agentRadius": 0.3, "agentHeight": 1.8}]}]})",
                                      "Annex", LoadSceneMode::Additive),
              nullptr);
    NavMeshHit hit;
    // The annex covers x from 35 to 45 and the yard's floor ends at x = 15, so each sample can
    // only be answered by its own scene's floor.
    EXPECT_TRUE(NavMesh::SamplePosition({40, 0, 0}, hit, 0.5f, NavMesh::kAllAreas));
    EXPECT_TRUE(NavMesh::SamplePosition({-10, 0, 5}, hit, 0.5f, NavMesh::kAllAreas));

    ASSERT_TRUE(SceneManager::UnloadScene("Annex"));
    // The samples after an unload are taken one step later, when the mesh no longer holds the
    // annex.
    e.Step(1.0f / 60.0f);
    EXPECT_FALSE(NavMesh::SamplePosition({40, 0, 0}, hit, 0.5f, NavMesh::kAllAreas));
    EXPECT_TRUE(NavMesh::SamplePosition({-10, 0, 5}, hit, 0.5f, NavMesh::kAllAreas));
    // The walker must still have its place after the mesh under it has changed.
    EXPECT_TRUE(WalkerOnMesh(e));
}
