// Culling groups: visibility and distance-band notices for spheres, checked against the main camera.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/CullingGroup.h"
#include "engine/render/RenderSystem.h"

namespace engine {
namespace {

// Drives culling groups through engine steps and compares the notices they send with what the
// groups answer when asked. A test changes a sphere or a camera, steps the engine, and then looks
// at the list that the fixture's handler appends to; nothing is reported until a step runs. The
// list is not cleared between steps, so its size shows whether the last step added a notice. The
// last test builds its own engine, because there the lifetimes themselves are under test.
constexpr float kFrame = 1.0f / 60.0f;

class CullingGroupTest : public ::testing::Test {
protected:
    // A main camera at the origin looking along +Z; one sphere with the bands the town uses.
    void SetUp() override {
        GameObject* cam = engine.CreateGameObject("Main Camera");
        cam->setTag("MainCamera");
        camera = cam->AddComponent<Camera>();
        group = std::make_unique<CullingGroup>();
        group->SetBoundingDistances({1, 5, 10, 30, 100});
        // Bands are measured from the camera's transform to the near side of the sphere, so the
        // radius counts.
        group->SetDistanceReferencePoint(Ref<Transform>(&cam->transform()));
        group->SetBoundingSpheres({BoundingSphere{{0, 0, 3}, 1.5f}});
        group->setOnStateChanged([this](const CullingGroupEvent& e) { events.push_back(e); });
    }

    // Writes into the group's own sphere storage, so no second SetBoundingSpheres call is needed;
    // the next step sees the new place.
    void MoveSphere(const Vec3& p) { group->boundingSpheres()[0].position = p; }

    Engine engine;
    Camera* camera = nullptr;
    // Declared after the engine, so it is destroyed before it.
    std::unique_ptr<CullingGroup> group;
    std::vector<CullingGroupEvent> events;
};

TEST_F(CullingGroupTest, ReportsOnlyChangesOfVisibilityOrBand) {
    engine.Step(kFrame);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_TRUE(events[0].hasBecomeVisible());
    EXPECT_EQ(events[0].currentDistance, 1);  // 3 - 1.5 from the camera: between 1 and 5

    engine.StepFrames(3, kFrame);
    EXPECT_EQ(events.size(), 1u) << "nothing changed";

    // The near side is at 20 - 1.5 = 18.5, between 10 and 30, which is band 3.
    MoveSphere({0, 0, 20});
    engine.Step(kFrame);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].previousDistance, 1);
    EXPECT_EQ(events[1].currentDistance, 3);
    EXPECT_TRUE(events[1].isVisible && events[1].wasVisible);
    EXPECT_EQ(group->GetDistance(0), 3);

    MoveSphere({0, 0, -20});  // same band, behind the camera
    engine.Step(kFrame);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_TRUE(events[2].hasBecomeInvisible());
    EXPECT_EQ(events[2].currentDistance, 3);
    EXPECT_FALSE(group->IsVisible(0));

    // 500 - 1.5 = 498.5 lies beyond 100, so the band is 5, the number of distances given. The
    // sphere was already out of sight, so the band alone causes this notice.
    MoveSphere({0, 0, -500});
    engine.Step(kFrame);
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[3].currentDistance, 5) << "past the last distance";
}

TEST_F(CullingGroupTest, FollowsTheMainCameraAndSeesNothingWithoutOne) {
    engine.Step(kFrame);
    ASSERT_TRUE(group->IsVisible(0));
    // Leaves no enabled main camera, so the sphere counts as not visible although it has not
    // moved.
    camera->setEnabled(false);
    engine.Step(kFrame);
    EXPECT_FALSE(group->IsVisible(0));

    GameObject* other = engine.CreateGameObject("Other Camera");
    other->setTag("MainCamera");
    // From z = 10 looking along +Z, the sphere at z = 3 is behind this camera.
    other->transform().setPosition({0, 0, 10});
    other->AddComponent<Camera>();  // looks away from the sphere
    engine.Step(kFrame);
    EXPECT_FALSE(group->IsVisible(0));
    // A half turn about Y faces the camera to -Z, with the sphere 7 units ahead.
    other->transform().setRotation(math::Euler({0, 180, 0}));
    engine.Step(kFrame);
    EXPECT_TRUE(group->IsVisible(0));
}

TEST_F(CullingGroupTest, CountLimitsTheCheckedSpheresAndDisposeStopsNotices) {
    group->SetBoundingSpheres({BoundingSphere{{0, 0, 3}, 1}, BoundingSphere{{0, 0, 4}, 1}});
    // Both spheres are in view, but only index 0 is checked, so one notice arrives and sphere 1
    // still reads as not visible.
    group->SetBoundingSphereCount(1);
    engine.Step(kFrame);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].index, 0);
    EXPECT_FALSE(group->IsVisible(1));

    Log::ClearRecent();
    group->SetBoundingSphereCount(5);  // more than given: clamped, with an error
    EXPECT_EQ(Log::CountAtLeast(LogLevel::Error), 1u);
    // The count is now 2, so sphere 1 is checked for the first time and adds the second notice;
    // sphere 0 has not changed.
    engine.Step(kFrame);
    EXPECT_EQ(events.size(), 2u);

    group->Dispose();
    MoveSphere({0, 0, -50});
    engine.Step(kFrame);
    EXPECT_EQ(events.size(), 2u);
    EXPECT_EQ(engine.system<RenderSystem>()->cullingGroupCount(), 0u);
}

TEST(CullingGroupLifetimeTest, HandlerMayDisposeItsGroupAndGroupsMayOutliveTheEngine) {
    // Made before an engine exists, then replaced below by a group made while one is running.
    auto survivor = std::make_unique<CullingGroup>();
    {
        Engine engine;
        GameObject* cam = engine.CreateGameObject("Main Camera");
        cam->setTag("MainCamera");
        cam->AddComponent<Camera>();
        auto group = std::make_unique<CullingGroup>();
        group->SetBoundingSpheres({BoundingSphere{{0, 0, 5}, 1}});
        int calls = 0;
        group->setOnStateChanged([&](const CullingGroupEvent&) {
            ++calls;
            // This destroys the group while its handler is still being called, so the pass must
            // not touch the group once the call returns.
            group.reset();  // the owner goes away from inside its own notice
        });
        survivor = std::make_unique<CullingGroup>();
        survivor->SetBoundingSpheres({BoundingSphere{{0, 0, 5}, 1}});
        // The second frame would raise the count again if the destroyed group were still being
        // visited.
        engine.StepFrames(2, kFrame);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(group, nullptr);
    }
    survivor->SetBoundingSphereCount(1);
    survivor.reset();  // after the engine: nothing dangles
}

}  // namespace
}  // namespace engine
