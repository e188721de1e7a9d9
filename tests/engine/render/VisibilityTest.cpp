// Renderer visibility against cameras: notices on change only, far clip and layer cull distances,
// disabled cameras and renderers, and the main camera by tag.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"

namespace engine {
namespace {

// Counts the visibility notices its object receives.
class VisibilityProbe : public Component {
    KV_COMPONENT(VisibilityProbe, Component)
public:
    static void Reflect(Reflector<VisibilityProbe>&) {}
    void OnBecameVisible() override { ++shown; }
    void OnBecameInvisible() override { ++hidden; }
    int shown = 0;
    int hidden = 0;
};
KV_REGISTER_COMPONENT(VisibilityProbe);

constexpr float kFrame = 1.0f / 60.0f;

class VisibilityTest : public ::testing::Test {
protected:
    // A camera at the origin looking along +Z, and one box renderer in front of it.
    void SetUp() override {
        cameraObject = engine.CreateGameObject("Camera");
        camera = cameraObject->AddComponent<Camera>();
        target = engine.CreateGameObject("Target");
        target->transform().setPosition({0, 0, 10});
        renderer = target->AddComponent<MeshRenderer>();
        probe = target->AddComponent<VisibilityProbe>();
    }

    Engine engine;
    GameObject* cameraObject = nullptr;
    Camera* camera = nullptr;
    GameObject* target = nullptr;
    MeshRenderer* renderer = nullptr;
    VisibilityProbe* probe = nullptr;
    GameObject* holder = nullptr;
    GameObject* hidden = nullptr;
};

TEST_F(VisibilityTest, EnteringAndLeavingTheViewRaiseExactlyOneNoticeEach) {
    engine.StepFrames(3, kFrame);
    EXPECT_TRUE(renderer->isVisible());
    EXPECT_EQ(probe->shown, 1);
    EXPECT_EQ(probe->hidden, 0);

    target->transform().setPosition({0, 0, -10});  // behind the camera
    engine.StepFrames(3, kFrame);
    EXPECT_FALSE(renderer->isVisible());
    EXPECT_EQ(probe->shown, 1);
    EXPECT_EQ(probe->hidden, 1);

    target->transform().setPosition({0, 0, 10});
    engine.Step(kFrame);
    EXPECT_EQ(probe->shown, 2);
    EXPECT_EQ(probe->hidden, 1);
}

TEST_F(VisibilityTest, FrustumEdgesDecideVisibility) {
    struct Case {
        Vec3 position;
        bool visible;
    };
    // 60 degrees vertical at 16:9: at depth 10 the view is about 5.8 high and 10.3 wide each side of centre.
    const Case cases[] = {
        {{0, 0, 10}, true},   {{0, 5, 10}, true},  {{0, 8, 10}, false}, {{9.5f, 0, 10}, true}, {{12, 0, 10}, false},
        {{0, 0, 0.1f}, true}, {{0, 0, -2}, false}, {{0, 0, 999}, true}, {{0, 0, 1002}, false},
    };
    for (const Case& c : cases) {
        target->transform().setPosition(c.position);
        engine.Step(kFrame);
        EXPECT_EQ(renderer->isVisible(), c.visible)
            << "at " << c.position.x << ", " << c.position.y << ", " << c.position.z;
    }
}

TEST_F(VisibilityTest, CameraRotationTurnsTheView) {
    cameraObject->transform().setRotation(math::Euler({0, 180, 0}));
    engine.Step(kFrame);
    EXPECT_FALSE(renderer->isVisible());
    target->transform().setPosition({0, 0, -10});
    engine.Step(kFrame);
    EXPECT_TRUE(renderer->isVisible());
}

TEST_F(VisibilityTest, LayerCullDistanceHidesAFarRendererOfThatLayerOnly) {
    camera->layerCullDistances[18] = 70;
    target->transform().setPosition({0, 0, 80});
    target->setLayer(18);
    engine.Step(kFrame);
    EXPECT_FALSE(renderer->isVisible());

    target->transform().setPosition({0, 0, 60});
    engine.Step(kFrame);
    EXPECT_TRUE(renderer->isVisible());

    target->transform().setPosition({0, 0, 80});
    target->setLayer(0);  // no cull distance: the far clip applies
    engine.Step(kFrame);
    EXPECT_TRUE(renderer->isVisible());
}

TEST_F(VisibilityTest, FarClipWinsOverALongerLayerDistance) {
    camera->farClipPlane = 50;
    camera->layerCullDistances[22] = 200;
    target->setLayer(22);
    target->transform().setPosition({0, 0, 100});
    engine.Step(kFrame);
    EXPECT_FALSE(renderer->isVisible());
}

// A renderer that stands still is seen or not as at its last test only while nothing that test read
// has changed: each change below hides the unmoved box, and undoing it shows the box again.
TEST_F(VisibilityTest, AStillRendererIsTestedAgainWhenTheViewOrItsLayerOrBoxChanges) {
    struct Case {
        const char* what;
        std::function<void()> change, undo;
    };
    GameObject* second = engine.CreateGameObject("Second");
    Camera* secondCamera = second->AddComponent<Camera>();
    second->transform().setPosition({0, 0, 20});
    secondCamera->setEnabled(false);
    const Case cases[] = {
        {"camera moved", [&] { cameraObject->transform().setPosition({0, 0, 30}); },
         [&] { cameraObject->transform().setPosition({0, 0, 0}); }},
        {"far clip", [&] { camera->farClipPlane = 5; }, [&] { camera->farClipPlane = 1000; }},
        {"cull distance of its layer", [&] { camera->layerCullDistances[0] = 5; },
         [&] { camera->layerCullDistances[0] = 0; }},
        {"its layer", [&] { camera->layerCullDistances[9] = 5; target->setLayer(9); }, [&] { target->setLayer(0); }},
        {"its local box", [&] { renderer->localBounds.center = {0, 0, -20}; },
         [&] { renderer->localBounds.center = {0, 0, 0}; }},
        {"another camera", [&] { camera->setEnabled(false); secondCamera->setEnabled(true); },
         [&] { secondCamera->setEnabled(false); camera->setEnabled(true); }},
    };
    engine.StepFrames(2, kFrame);
    ASSERT_TRUE(renderer->isVisible());
    int notices = probe->shown + probe->hidden;
    for (const Case& c : cases) {
        c.change();
        engine.StepFrames(2, kFrame);
        EXPECT_FALSE(renderer->isVisible()) << c.what;
        c.undo();
        engine.StepFrames(2, kFrame);
        EXPECT_TRUE(renderer->isVisible()) << c.what;
        notices += 2;
        EXPECT_EQ(probe->shown + probe->hidden, notices) << c.what;
    }
}

TEST_F(VisibilityTest, DisabledCameraSeesNothing) {
    engine.Step(kFrame);
    ASSERT_TRUE(renderer->isVisible());
    camera->setEnabled(false);
    engine.Step(kFrame);
    EXPECT_FALSE(renderer->isVisible());
    EXPECT_EQ(probe->hidden, 1);

    camera->setEnabled(true);
    cameraObject->SetActive(false);
    engine.Step(kFrame);
    EXPECT_FALSE(renderer->isVisible());
    EXPECT_EQ(probe->shown, 1);
}

TEST_F(VisibilityTest, AnyEnabledCameraIsEnough) {
    camera->setEnabled(false);
    GameObject* second = engine.CreateGameObject("Second");
    second->transform().setPosition({0, 0, 20});
    second->transform().setRotation(math::Euler({0, 180, 0}));
    second->AddComponent<Camera>();
    engine.Step(kFrame);
    EXPECT_TRUE(renderer->isVisible());
}

TEST_F(VisibilityTest, DisabledOrInactiveRendererBecomesInvisibleWithOneNotice) {
    engine.Step(kFrame);
    renderer->setEnabled(false);
    engine.StepFrames(2, kFrame);
    EXPECT_FALSE(renderer->isVisible());
    EXPECT_EQ(probe->hidden, 1);

    renderer->setEnabled(true);
    engine.Step(kFrame);
    EXPECT_EQ(probe->shown, 2);
    target->SetActive(false);
    engine.Step(kFrame);
    EXPECT_FALSE(renderer->isVisible());
    EXPECT_EQ(probe->hidden, 2);
}

TEST_F(VisibilityTest, BoundsFollowScaleAndRotation) {
    // A long thin box off to the side reaches into view only when scaled up.
    target->transform().setPosition({20, 0, 10});
    renderer->localBounds = Bounds{{0, 0, 0}, {0.5f, 0.5f, 0.5f}};
    engine.Step(kFrame);
    EXPECT_FALSE(renderer->isVisible());
    target->transform().setLocalScale({30, 1, 1});
    engine.Step(kFrame);
    EXPECT_TRUE(renderer->isVisible());
    // Turned upright the long side no longer reaches across into the view.
    target->transform().setRotation(math::Euler({0, 0, 90}));
    engine.Step(kFrame);
    EXPECT_FALSE(renderer->isVisible());
}

// Renderers keep their world box between passes: a parent's move, a change of the local box alone,
// and the renderer's own move must each reach the next pass, with the box an uncached product gives.
TEST_F(VisibilityTest, KeptBoundsFollowAParentsMoveAndANewLocalBox) {
    GameObject* carrier = engine.CreateGameObject("Carrier");
    carrier->transform().setPosition({30, 0, 10});
    target->transform().SetParent(&carrier->transform(), false);
    target->transform().setLocalPosition({0, 0, 0});
    const auto uncached = [&] { return renderer->localBounds.Transformed(target->transform().localToWorldMatrix()); };
    const auto same = [](const Bounds& a, const Bounds& b) { return a.center == b.center && a.extents == b.extents; };
    engine.Step(kFrame);
    EXPECT_FALSE(renderer->isVisible());

    carrier->transform().setPosition({0.5f, 0.25f, 10});
    engine.Step(kFrame);
    EXPECT_TRUE(renderer->isVisible()) << "the parent carried it into view";
    EXPECT_TRUE(same(renderer->bounds(), uncached()));

    target->transform().setLocalPosition({30, 0, 0});
    engine.Step(kFrame);
    EXPECT_FALSE(renderer->isVisible());
    renderer->localBounds = Bounds{{-30, 0, 0}, {0.5f, 0.5f, 0.5f}};
    engine.Step(kFrame);
    EXPECT_TRUE(renderer->isVisible()) << "a new local box counts though nothing moved";
    carrier->transform().setRotation(math::Euler({10, 35, 5}));
    carrier->transform().setLocalScale({1.5f, 0.75f, 2});
    EXPECT_TRUE(same(renderer->bounds(), uncached()));
    EXPECT_EQ(probe->shown, 2);
    EXPECT_EQ(probe->hidden, 1);
}

// The pass passes over a renderer that is off and unseen, so every way of switching one off and on
// again must bring it back to the pass: it is seen where it went while off, and only there.
TEST_F(VisibilityTest, ARendererSwitchedOffAndOnByAnyMeansIsSeenWhereItWent) {
    struct Way {
        const char* name;
        std::function<void()> off, on;
    };
    const Way ways[] = {
        {"its own switch", [this] { renderer->setEnabled(false); }, [this] { renderer->setEnabled(true); }},
        {"its object", [this] { target->SetActive(false); }, [this] { target->SetActive(true); }},
        {"a parent", [this] { holder->SetActive(false); }, [this] { holder->SetActive(true); }},
        {"a move under a hidden parent and back", [this] { target->transform().SetParent(&hidden->transform()); },
         [this] { target->transform().SetParent(&holder->transform()); }},
    };
    hidden = engine.CreateGameObject("Hidden");
    hidden->SetActive(false);
    holder = engine.CreateGameObject("Holder");
    target->transform().SetParent(&holder->transform());
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        target->transform().setPosition({0, 0, 10});
        engine.Step(kFrame);
        ASSERT_TRUE(renderer->isVisible());
        const int shown = probe->shown, hiddenNotices = probe->hidden;
        way.off();
        engine.Step(kFrame);
        EXPECT_FALSE(renderer->isVisible());
        EXPECT_EQ(probe->hidden, hiddenNotices + 1);
        // Out of view while off: on again, it stays unseen without a notice.
        target->transform().setPosition({0, 0, -10});
        engine.Step(kFrame);
        way.on();
        engine.StepFrames(2, kFrame);
        EXPECT_FALSE(renderer->isVisible());
        EXPECT_EQ(probe->shown, shown);
        // Back into view while off again: seen the frame it is on.
        way.off();
        engine.Step(kFrame);
        target->transform().setPosition({0, 0, 12});
        way.on();
        engine.Step(kFrame);
        EXPECT_TRUE(renderer->isVisible());
        EXPECT_EQ(probe->shown, shown + 1);
        EXPECT_EQ(probe->hidden, hiddenNotices + 1);
    }
}

TEST_F(VisibilityTest, DestroyedRendererLeavesTheSystemList) {
    engine.Step(kFrame);
    RenderSystem* system = engine.system<RenderSystem>();
    ASSERT_NE(system, nullptr);
    const size_t before = system->rendererCount();
    Destroy(target);
    engine.StepFrames(2, kFrame);
    EXPECT_EQ(system->rendererCount(), before - 1);
    // One destroyed while off goes too, and the renderers after it in the list are still seen.
    GameObject* off = engine.CreateGameObject("Off");
    off->AddComponent<MeshRenderer>();
    GameObject* after = engine.CreateGameObject("After");
    after->transform().setPosition({0, 0, 10});
    auto* seen = after->AddComponent<MeshRenderer>();
    engine.Step(kFrame);
    off->SetActive(false);
    engine.Step(kFrame);
    Destroy(off);
    engine.StepFrames(2, kFrame);
    EXPECT_EQ(system->rendererCount(), before);
    after->transform().setPosition({0, 0, -10});
    engine.Step(kFrame);
    EXPECT_FALSE(seen->isVisible());
}

TEST(CameraMainTest, FollowsTheMainCameraTag) {
    Engine engine;
    EXPECT_EQ(Camera::main(), nullptr);
    GameObject* a = engine.CreateGameObject("A");
    Camera* camA = a->AddComponent<Camera>();
    GameObject* b = engine.CreateGameObject("B");
    Camera* camB = b->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), nullptr);

    a->setTag("MainCamera");
    EXPECT_EQ(Camera::main(), camA);

    a->setTag("Untagged");
    b->setTag("MainCamera");
    EXPECT_EQ(Camera::main(), camB);

    camB->setEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    a->setTag("MainCamera");
    EXPECT_EQ(Camera::main(), camA);
    a->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace engine
