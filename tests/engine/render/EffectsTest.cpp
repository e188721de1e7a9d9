// Particle systems on their own timeline, and the small state holders: lights, lens flares, line
// renderers, render settings, texture quality and screenshots.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ScreenCapture.h"

namespace engine {
namespace {

// Steps small engines by a tenth of a second and checks how render components change, or keep,
// their state. Particle systems are followed through play, loop, pause and stop by comparing the
// number of frames with the effect's duration. The other tests set values and read them back,
// through static accessors for state tied to the running engine and through components for the
// rest. One test authors the same components in scene text and expects the same behaviour.
constexpr float kFrame = 0.1f;

// Returns an active but silent effect, owned by its game object in the engine; the caller starts
// it with Play.
ParticleSystem* MakeEffect(Engine& engine, float duration, bool loop) {
    GameObject* go = engine.CreateGameObject("Effect");
    // The object is inactive while it is set up, so the component wakes only after playOnAwake has
    // been turned off. Added to an active object, it could start before the fields are set.
    go->SetActive(false);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->duration = duration;
    ps->loop = loop;
    ps->playOnAwake = false;
    go->SetActive(true);
    return ps;
}

TEST(ParticleSystemTest, OneShotStopsAtItsDuration) {
    Engine engine;
    ParticleSystem* ps = MakeEffect(engine, 1.0f, false);
    EXPECT_FALSE(ps->isPlaying());
    ps->Play();
    // 9 frames reach 0.9 s, short of the 1 s duration, and the next 2 reach 1.1 s. The test avoids
    // checking at exactly 10 frames, where rounding in the sum of 0.1 steps could decide the
    // result.
    engine.StepFrames(9, kFrame);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_TRUE(ps->IsAlive());
    engine.StepFrames(2, kFrame);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->IsAlive());

    ps->Play();  // plays again from the start
    EXPECT_FLOAT_EQ(ps->time(), 0.0f);
    EXPECT_TRUE(ps->isPlaying());
}

TEST(ParticleSystemTest, LoopingKeepsPlayingUntilStopped) {
    Engine engine;
    ParticleSystem* ps = MakeEffect(engine, 1.0f, true);
    ps->Play();
    // 2.5 s is two and a half loops, so the time must have wrapped back below the duration.
    engine.StepFrames(25, kFrame);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_LT(ps->time(), 1.0f);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    // IsAlive is checked only after Clear, since stopping and removing the live particles are
    // separate calls.
    ps->Clear();
    EXPECT_FALSE(ps->IsAlive());
}

TEST(ParticleSystemTest, PlaysOnAwakeWhenSwitchedOnAndStopsWhenSwitchedOff) {
    Engine engine;
    GameObject* go = engine.CreateGameObject("Smoke");
    go->SetActive(false);
    auto* ps = go->AddComponent<ParticleSystem>();
    // playOnAwake keeps its default here, so it is the inactive object that holds the effect back.
    EXPECT_FALSE(ps->isPlaying());
    go->SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
    go->SetActive(false);
    EXPECT_FALSE(ps->isPlaying());
}

TEST(ParticleSystemTest, PausedTimeHoldsTheTimeline) {
    Engine engine;
    ParticleSystem* ps = MakeEffect(engine, 1.0f, false);
    ps->Play();
    Time::setTimeScale(0);
    // 3 s of frames would end the 1 s effect if its timeline ignored the time scale.
    engine.StepFrames(30, kFrame);
    EXPECT_TRUE(ps->isPlaying());
    // The scale is set through a static call, so it is put back to normal before the test ends.
    Time::setTimeScale(1);
}

TEST(ParticleSystemTest, PlayAndStopByName) {
    Engine engine;
    ParticleSystem* ps = MakeEffect(engine, 2.0f, false);
    // The call by name returns true when the method was found, and must have the same effect as
    // calling it directly.
    EXPECT_TRUE(engine.CallMethod(*ps, "Play"));
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_TRUE(engine.CallMethod(*ps, "Stop"));
    EXPECT_FALSE(ps->isPlaying());
}

TEST(LineRendererTest, PointsWidthAndBounds) {
    Engine engine;
    auto* line = engine.CreateGameObject("Skid")->AddComponent<LineRenderer>();
    line->setWidth(0.2f);
    line->alignment = LineAlignment::TransformZ;
    const Vec3 points[] = {{0, 0, 0}, {4, 0, 2}};
    line->SetPositions(points);
    EXPECT_EQ(line->positionCount(), 2);
    EXPECT_EQ(line->GetPosition(1), Vec3(4, 0, 2));
    // Growing the count keeps the first two points; the bounds below still rely on the one at z =
    // 2.
    line->setPositionCount(3);
    line->SetPosition(2, {-2, 0, 0});
    // The points span x from -2 to 4 and z from 0 to 2. Half the width of 0.2 is added around
    // them, giving -2.1 and 2.1.
    const Bounds b = line->bounds();
    EXPECT_NEAR(b.min().x, -2.1f, 1e-5f);
    EXPECT_NEAR(b.max().z, 2.1f, 1e-5f);

    Log::ClearRecent();
    // With 3 points, index 3 is one past the end. The write is dropped and the read at -1 gives a
    // zero vector, each with one error.
    line->SetPosition(3, {1, 1, 1});
    EXPECT_EQ(line->GetPosition(-1), Vec3(0));
    EXPECT_EQ(Log::CountAtLeast(LogLevel::Error), 2u);
    EXPECT_EQ(line->positionCount(), 3);
}

TEST(RenderStateTest, SettingsQualityLightsAndFlaresAreKeptPerEngine) {
    {
        Engine engine;
        RenderSettings::Get().fog = true;
        RenderSettings::Get().fogDensity = 0.01f;
        QualitySettings::setMasterTextureLimit(1);
        EXPECT_EQ(QualitySettings::masterTextureLimit(), 1);

        Log::ClearRecent();
        // Too large a limit is cut to 3 and logged, not refused; the earlier 1 does not stay.
        QualitySettings::setMasterTextureLimit(9);
        EXPECT_EQ(QualitySettings::masterTextureLimit(), 3);
        EXPECT_EQ(Log::CountAtLeast(LogLevel::Error), 1u);

        auto* light = engine.CreateGameObject("Sun")->AddComponent<Light>();
        light->shadows = LightShadows::Hard;
        EXPECT_EQ(light->shadows, LightShadows::Hard);
        auto* flare = engine.CreateGameObject("Siren")->AddComponent<LensFlare>();
        flare->brightness = 0;
        EXPECT_FLOAT_EQ(flare->brightness, 0.0f);
    }
    // Made after the first engine is gone, so the static accessors now have to show default
    // values.
    Engine fresh;
    EXPECT_FALSE(RenderSettings::Get().fog);
    EXPECT_EQ(QualitySettings::masterTextureLimit(), 0);
}

TEST(RenderStateTest, SceneFileAuthorsCamerasLightsAndEffects) {
    Engine engine;
    Log::ClearRecent();
    // The cull list has 23 entries: index 18 holds 70, index 22 holds 25 and the others 0.
    const char* scene = R"({
        "name": "Street",
        "objects": [
            {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera", "farClipPlane": 70,
                "layerCullDistances": [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 70, 0, 0, 0, 25]}]},
            {"name": "Sun", "rotation": [50, -30, 0], "components": [{"type": "Light", "lightType": "Directional",
                "color": [1, 0.95, 0.8], "intensity": 0.8, "shadows": "Hard"}]},
            {"name": "Siren", "components": [{"type": "LensFlare", "brightness": 0}]},
            {"name": "Fire", "components": [{"type": "ParticleSystem", "duration": 0.5, "loop": false}]}
        ]
    })";
    ASSERT_NE(engine.scenes().LoadFromText(scene, "Street"), nullptr);
    EXPECT_EQ(Log::CountAtLeast(LogLevel::Error), 0u);

    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    EXPECT_FLOAT_EQ(camera->CullDistance(22), 25.0f);
    EXPECT_FLOAT_EQ(camera->CullDistance(18), 70.0f);
    // Layer 3 has 0 in the list, which means no distance of its own, so the far plane of 70
    // applies.
    EXPECT_FLOAT_EQ(camera->CullDistance(3), 70.0f);

    auto* sun = engine.Find("Sun")->GetComponent<Light>();
    EXPECT_EQ(sun->lightType, LightType::Directional);
    EXPECT_EQ(sun->shadows, LightShadows::Hard);
    EXPECT_FLOAT_EQ(sun->intensity, 0.8f);
    EXPECT_FLOAT_EQ(engine.Find("Siren")->GetComponent<LensFlare>()->brightness, 0.0f);

    auto* fire = engine.Find("Fire")->GetComponent<ParticleSystem>();
    EXPECT_TRUE(fire->isPlaying()) << "plays on awake";
    // 6 frames make 0.6 s, just past the authored duration of 0.5 s.
    engine.StepFrames(6, kFrame);
    EXPECT_FALSE(fire->isPlaying());
}

TEST(RenderStateTest, ScreenshotIsOnlyLogged) {
    Engine engine;
    Log::ClearRecent();
    // The call must leave an Info entry that carries the file name as the newest line of the log.
    ScreenCapture::CaptureScreenshot("../../etc/shot.png");
    ASSERT_FALSE(Log::Recent().empty());
    EXPECT_EQ(Log::Recent().back().level, LogLevel::Info);
    EXPECT_NE(Log::Recent().back().text.find("shot.png"), std::string::npos);
}

}  // namespace
}  // namespace engine
