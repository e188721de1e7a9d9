/*
 * Drives an Engine by hand, one Step per frame, and checks when component hooks run and how long
 * objects live. Recorder components write "Name.Hook" lines to a shared Journal, which the tests
 * compare with the expected order; UpdateOnly counts its updates instead. Destruction is deferred:
 * Destroy marks an object or component, and the next Step carries it out. Further tests cover
 * lookups, the transform hierarchy and the random ranges.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "TestComponents.h"

using namespace engine;
using coretest::Journal;
using coretest::Recorder;

namespace {

class LifecycleTest : public ::testing::Test {
protected:
    // The Journal is shared by the tests and outlives each engine, so lines left by an earlier
    // test must be dropped.
    void SetUp() override { Journal().clear(); }
    Engine engine_;
    static constexpr float kFrame = 1.0f / 50.0f;  // one fixed step per frame
};

// Picks the Journal lines that start with prefix, in order. rfind with position 0 can match only
// at the start. Passing the dot, as in "A.", keeps out names that merely begin with the same
// letters.
std::vector<std::string> Only(const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& j : Journal())
        if (j.rfind(prefix, 0) == 0) out.push_back(j);
    return out;
}

}  // namespace

TEST_F(LifecycleTest, FrameRunsHooksInTheFixedOrder) {
    GameObject* go = engine_.CreateGameObject("A");
    go->AddComponent<Recorder>();
    engine_.Step(kFrame);
    // Awake and OnEnable are written as soon as the component is added; the rest come from the
    // Step.
    std::vector<std::string> want = {"A.Awake", "A.OnEnable", "A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"};
    EXPECT_EQ(Journal(), want);
    Journal().clear();
    engine_.Destroy(go);
    engine_.Step(kFrame);
    // An object marked for destruction gets no more frame hooks, only its farewells.
    want = {"A.OnDisable", "A.OnDestroy"};
    EXPECT_EQ(Journal(), want);
}

TEST_F(LifecycleTest, StartRunsOnceBeforeTheFirstUpdateOfAnObjectMadeDuringUpdate) {
    engine_.CreateGameObject("A")->AddComponent<coretest::UpdateOnly>();
    engine_.Step(kFrame);
    GameObject* late = engine_.CreateGameObject("Late");
    late->AddComponent<Recorder>();
    // Nothing has stepped since the component was added, so Start is still to come.
    EXPECT_EQ(Only("Late."), (std::vector<std::string>{"Late.Awake", "Late.OnEnable"}));
    engine_.Step(kFrame);
    engine_.Step(kFrame);
    auto calls = Only("Late.");
    // The assert protects the index below: two lines from adding the component, then Start and at
    // least one frame hook.
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(calls[2], "Late.Start");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Late.Start"), 1);
}

TEST_F(LifecycleTest, ExecutionOrderRunsEarlierTypesFirstThenCreationOrder) {
    // B is created first, so creation order alone would put it ahead of E. Early has to win by its
    // type's execution order.
    engine_.CreateGameObject("B")->AddComponent<Recorder>();
    engine_.CreateGameObject("E")->AddComponent<coretest::Early>();
    engine_.Step(kFrame);
    std::vector<std::string> updates;
    // "Update" is also part of FixedUpdate and LateUpdate, so those are filtered out. EarlyUpdate
    // passes, as it contains neither "Fixed" nor "Late".
    for (const auto& j : Journal())
        if (j.find("Update") != std::string::npos && j.find("Fixed") == std::string::npos &&
            j.find("Late") == std::string::npos)
            updates.push_back(j);
    EXPECT_EQ(updates, (std::vector<std::string>{"E.EarlyUpdate", "B.Update"}));
}

TEST_F(LifecycleTest, RefIsValidUntilTheEndOfTheFrameThenNull) {
    GameObject* go = engine_.CreateGameObject("A");
    Recorder* r = go->AddComponent<Recorder>();
    Ref<GameObject> objRef(go);
    Ref<Recorder> compRef(r);
    engine_.Step(kFrame);
    engine_.Destroy(go);
    // Destroy has only queued the object, so both handles still reach it until the next Step.
    EXPECT_EQ(objRef.get(), go);
    EXPECT_TRUE(compRef);
    engine_.Step(kFrame);
    EXPECT_FALSE(objRef);
    EXPECT_FALSE(compRef);
    EXPECT_EQ(compRef.get(), nullptr);
    // A new object in the reused slot is not reached through the old handle.
    GameObject* other = engine_.CreateGameObject("B");
    EXPECT_FALSE(objRef);
    EXPECT_TRUE(Ref<GameObject>(other));
}

TEST(Lifecycle, TeardownDestroysQueuedObjectsOnceEach) {
    Journal().clear();
    {
        // The inner block makes the engine's destructor run before the counts are taken.
        Engine engine;
        GameObject* root = engine.CreateGameObject("Root");
        root->AddComponent<Recorder>();
        GameObject* child = engine.CreateGameObject("Child");
        child->AddComponent<Recorder>();
        child->transform().SetParent(&root->transform());
        GameObject* loose = engine.CreateGameObject("Loose");
        Recorder* part = loose->AddComponent<Recorder>();
        engine.Step(1.0f / 60.0f);
        // Queued in the last frame of the run (a singleton dropping its duplicate), never processed.
        engine.Destroy(child);
        engine.Destroy(part);
        // Child is under Root and also queued by itself, so teardown can reach it by two routes
        // and must still destroy it once. Loose is not queued, only its component is.
        engine.Destroy(root);
    }
    for (const char* name : {"Root", "Child", "Loose"}) {
        const std::string hook = std::string(name) + ".OnDestroy";
        EXPECT_EQ(std::count(Journal().begin(), Journal().end(), hook), 1) << name;
    }
}

TEST_F(LifecycleTest, DestroyingOneComponentLeavesTheObject) {
    GameObject* go = engine_.CreateGameObject("A");
    Recorder* r = go->AddComponent<Recorder>();
    auto* u = go->AddComponent<coretest::UpdateOnly>();
    engine_.Step(kFrame);
    engine_.Destroy(r);
    engine_.Step(kFrame);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(go->GetComponent<coretest::UpdateOnly>(), u);
    // One update for each Step: removing the Recorder did not disturb its neighbour.
    EXPECT_EQ(u->updates, 2);
    engine_.Destroy(&go->transform());  // refused: a transform goes with its object
    engine_.Step(kFrame);
    EXPECT_TRUE(Ref<GameObject>(go));
}

TEST_F(LifecycleTest, DeactivationRunsDisableAndSkipsUpdatesOfTheWholeTree) {
    GameObject* parent = engine_.CreateGameObject("P");
    GameObject* child = engine_.CreateGameObject("C");
    child->transform().SetParent(&parent->transform());
    auto* u = child->AddComponent<coretest::UpdateOnly>();
    child->AddComponent<Recorder>();
    engine_.Step(kFrame);
    parent->SetActive(false);
    // The child's own flag stays on. Only the state combined with its parent's turns off, which is
    // why activating the parent alone brings it back.
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    engine_.Step(kFrame);
    // Still the count from the first Step, as the frame with the parent off added none.
    EXPECT_EQ(u->updates, 1);
    Journal().clear();
    parent->SetActive(true);
    // OnEnable is written at once, without waiting for a Step, and Awake does not run a second
    // time.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"C.OnEnable"}));
    engine_.Step(kFrame);
    EXPECT_EQ(u->updates, 2);
}

TEST_F(LifecycleTest, AwakeWaitsUntilAnInactiveObjectIsFirstActivated) {
    GameObject* go = engine_.CreateGameObject("A");
    go->SetActive(false);
    // Adding a component to an inactive object defers even Awake, so the Journal stays empty
    // through a whole frame.
    go->AddComponent<Recorder>();
    engine_.Step(kFrame);
    EXPECT_TRUE(Journal().empty());
    go->SetActive(true);
    engine_.Step(kFrame);
    EXPECT_EQ(Only("A.")[0], "A.Awake");
    // Index 1 is OnEnable, which runs between Awake and Start here as it does for an active
    // object.
    EXPECT_EQ(Only("A.")[2], "A.Start");
}

TEST_F(LifecycleTest, LookupsUseIndexesAndSkipInactiveObjects) {
    GameObject* a = engine_.CreateGameObject("Player");
    a->setTag("Player");
    a->AddComponent<Recorder>();
    GameObject* b = engine_.CreateGameObject("Other");
    b->AddComponent<Recorder>();
    EXPECT_EQ(engine_.FindWithTag("Player"), a);
    // Both objects have a Recorder; the one on the object made first is found.
    EXPECT_EQ(engine_.FindObjectOfType<Recorder>()->name(), "Player");
    a->SetActive(false);
    EXPECT_EQ(engine_.FindWithTag("Player"), nullptr);
    EXPECT_EQ(engine_.FindObjectOfType<Recorder>()->name(), "Other");
    // Passing true includes inactive objects, so the first object is found again.
    EXPECT_EQ(engine_.FindObjectOfType<Recorder>(true)->name(), "Player");
    b->setTag("Player");
    // Two objects now carry the tag, but the first is inactive and is passed over.
    EXPECT_EQ(engine_.FindWithTag("Player"), b);
    b->setName("Renamed");
    // Renaming must move the object in the name lookup: the new name finds it and the old one no
    // longer does.
    EXPECT_EQ(engine_.Find("Renamed"), b);
    EXPECT_EQ(engine_.Find("Other"), nullptr);
}

TEST_F(LifecycleTest, OnlyOverriddenHooksAreCalled) {
    // The type knows which hooks it overrides, so this can be asked without an instance.
    const ComponentType& t = coretest::UpdateOnly::StaticType();
    EXPECT_TRUE(t.overrides(Hook::Update));
    EXPECT_FALSE(t.overrides(Hook::FixedUpdate));
    EXPECT_FALSE(t.overrides(Hook::Start));
    EXPECT_TRUE(Recorder::StaticType().overrides(Hook::OnDestroy));
}

TEST_F(LifecycleTest, TransformHierarchyKeepsWorldPoseAndFindsByPath) {
    GameObject* root = engine_.CreateGameObject("Root");
    GameObject* arm = engine_.CreateGameObject("Arm");
    GameObject* hand = engine_.CreateGameObject("Hand");
    root->transform().setPosition({10, 0, 0});
    root->transform().setEulerAngles({0, 90, 0});
    arm->transform().setPosition({10, 0, 5});
    // SetParent keeps the world pose by default and works out a new local one. The arm is 5 along
    // world z from the root; the root's 90 degree turn about y carries local x to world -z, so the
    // local x becomes -5.
    arm->transform().SetParent(&root->transform());
    // With false the hand keeps its local pose instead, and its world pose follows the arm.
    hand->transform().SetParent(&arm->transform(), false);
    Vec3 p = arm->transform().position();
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.z, 5, 1e-4);
    EXPECT_NEAR(arm->transform().localPosition().x, -5, 1e-4);
    // A path given to a transform starts at its children, so it leaves out "Root"; the engine's
    // Find takes the full path.
    EXPECT_EQ(root->transform().Find("Arm/Hand"), &hand->transform());
    EXPECT_EQ(engine_.Find("Root/Arm/Hand"), hand);
    EXPECT_EQ(hand->path(), "Root/Arm/Hand");
    Vec3 f = root->transform().forward();
    // The same turn carries the forward axis from +z to +x.
    EXPECT_NEAR(f.x, 1, 1e-4);
}

TEST(Random, IntegerRangesIncludeBothEndsAndRepeatForASeed) {
    Random::Seed(7);
    bool sawLo = false, sawHi = false;
    std::vector<int> first;
    for (int i = 0; i < 500; ++i) {
        // With three possible values and 500 draws, missing either end by chance is practically
        // impossible.
        int v = Random::Range(1, 3);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 3);
        sawLo |= v == 1;
        sawHi |= v == 3;
        if (i < 10) first.push_back(v);
    }
    EXPECT_TRUE(sawLo && sawHi);
    Random::Seed(7);
    // Seeding again with 7 must give the same first ten numbers as above.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Random::Range(1, 3), first[static_cast<size_t>(i)]);
    // Float arguments pick the other overload, for which only the bounds are checked.
    float f = Random::Range(2.0f, 4.0f);
    EXPECT_GE(f, 2.0f);
    EXPECT_LE(f, 4.0f);
}
