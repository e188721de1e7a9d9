// Time of day: the phase table, the light and sky fades, the night and midnight lamps, the fog and
// the lit interiors.
#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "SkyWorldFixture.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "game/core/SkyboxManager.h"

namespace {

using engine::Color;
using game::SystemManager;

// The tests set the clock and call the manager's phase, fade and room steps themselves, so no real
// waiting is involved; frames are run only where a routine spreads its work over them.
class SkyTest : public world_test::SkyWorldFixture {
protected:
    // The phase refresh as the clock line refresh runs it.
    void RefreshAt(float gameTime) {
        sm->GameTime = gameTime;
        sm->TimePhaseCheck();
    }

    // Creates the lamps switched off and adds them to the manager's own list, which is passed by
    // reference. The returned pointers let a test count lit lamps even after it has changed that
    // list.
    std::vector<engine::GameObject*> Lamps(std::vector<engine::Ref<engine::GameObject>>& list, int n,
                                           const char* name) {
        std::vector<engine::GameObject*> made;
        for (int i = 0; i < n; ++i) {
            made.push_back(Obj(name + std::to_string(i), false));
            list.push_back(RefOf(made.back()));
        }
        return made;
    }

    static int CountOn(const std::vector<engine::GameObject*>& objs) {
        int n = 0;
        for (const auto* go : objs) n += go->activeSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(SkyTest, TimeColoursFollowThePhaseTableWithStrictBounds) {
    struct Case {
        float time;
        // Pointers to members let a row name the colour field it expects, so the comparison uses
        // whatever colours the manager holds.
        Color SystemManager::*light;
        Color SystemManager::*sky;
    };
    // A time exactly on a boundary still belongs to the phase before it: 14400 gives the 1900
    // colours and 14401 the 1800 ones. The morning runs through the evening colours backwards
    // before it reaches the 0700 pair.
    const Case cases[] = {
        {7200, &SystemManager::ColorLight1900, &SystemManager::SkyboxColor1900},   // 02:00, kept from the evening
        {14400, &SystemManager::ColorLight1900, &SystemManager::SkyboxColor1900},  // 04:00 exactly
        {14401, &SystemManager::ColorLight1800, &SystemManager::SkyboxColor1800},
        {19000, &SystemManager::ColorLight1700, &SystemManager::SkyboxColor1700},
        {20000, &SystemManager::ColorLight1630, &SystemManager::SkyboxColor1630},
        {23400, &SystemManager::ColorLight1600, &SystemManager::SkyboxColor1600},  // 06:30
        {25200, &SystemManager::ColorLight1600, &SystemManager::SkyboxColor1600},  // 07:00 exactly
        {40000, &SystemManager::ColorLight0700, &SystemManager::SkyboxColor0700},
        {58000, &SystemManager::ColorLight1600, &SystemManager::SkyboxColor1600},
        {60000, &SystemManager::ColorLight1630, &SystemManager::SkyboxColor1630},
        {62000, &SystemManager::ColorLight1700, &SystemManager::SkyboxColor1700},
        {66000, &SystemManager::ColorLight1800, &SystemManager::SkyboxColor1800},
        {80000, &SystemManager::ColorLight1900, &SystemManager::SkyboxColor1900},
    };
    for (const Case& c : cases) {
        sm->GameTime = c.time;
        EXPECT_TRUE(sm->GetLightTimeColor() == sm->*(c.light)) << "at " << c.time;
        EXPECT_TRUE(sm->GetSkyboxTimeColor() == sm->*(c.sky)) << "at " << c.time;
    }
}

TEST_F(SkyTest, ADayOfClockRefreshesWalksThePhasesInTheirOrderOnceEach) {
    struct Change {
        float time;
        int id;
    };
    std::vector<Change> changes;
    sm->skyboxID = 5;  // a night already under way
    // Steps of 60 seconds land exactly on the boundaries, and because the bounds are strict each
    // change shows one step later: 04:00 is 14400, and the phase turns at 14460.
    for (float t = 0; t < 86400; t += 60) {
        const int before = sm->skyboxID;
        RefreshAt(t);
        if (sm->skyboxID != before) changes.push_back({t, sm->skyboxID});
    }
    // The id counts down from 5 to 0 in the morning and up again from the afternoon, so a full day
    // makes ten changes and ends on the id it began with.
    const Change expected[] = {{14460, 4}, {18060, 3}, {19860, 2}, {21660, 1}, {25260, 0},
                               {57660, 1}, {59460, 2}, {61260, 3}, {64860, 4}, {68460, 5}};
    // Stops here on a wrong count, since the loop below indexes both lists together.
    ASSERT_EQ(changes.size(), std::size(expected));
    for (size_t i = 0; i < changes.size(); ++i) {
        EXPECT_FLOAT_EQ(changes[i].time, expected[i].time) << i;
        EXPECT_EQ(changes[i].id, expected[i].id) << i;
    }
}

TEST_F(SkyTest, EachPhaseStartsItsFadesOnceWhenTheClockEntersIt) {
    RefreshAt(40000);  // the start phase holds: nothing to do
    EXPECT_FALSE(sm->LightChange);
    EXPECT_EQ(sm->skyboxID, 0);

    RefreshAt(58000);
    EXPECT_EQ(sm->skyboxID, 1);
    EXPECT_TRUE(sm->LightChange);
    EXPECT_TRUE(sm->LightChangeColor == sm->ColorLight1600);
    EXPECT_FLOAT_EQ(sm->LightChangeSpeed, 0.1f);
    EXPECT_TRUE(sm->SkyBoxChange);
    EXPECT_TRUE(sm->SkyBoxChangeColor == sm->SkyboxColor1600);
    EXPECT_FLOAT_EQ(sm->SkyBoxChangeSpeed, 0.5f);

    // Cleared by hand so that a fade started again by the next refresh would show; the flags would
    // otherwise still be set from the first one.
    sm->LightChange = sm->SkyBoxChange = false;
    RefreshAt(58100);  // same phase again: no new fade
    EXPECT_FALSE(sm->LightChange);
    EXPECT_FALSE(sm->SkyBoxChange);

    // The clock jumps over phase 2, and the refresh goes directly to the phase the time belongs
    // to.
    RefreshAt(62000);
    EXPECT_EQ(sm->skyboxID, 3);
    EXPECT_TRUE(sm->LightChangeColor == sm->ColorLight1700);
}

TEST_F(SkyTest, DuskTurnsOnTheFerrisWheelLightClosesTheObstaclesAndLightsTheLampsOnePerFrame) {
    engine::GameObject* wheel = Obj("Kanran", false);
    sm->YuenchiKanranLight = RefOf(wheel);
    engine::GameObject* obstacleA = Obj("ObstacleA");
    engine::GameObject* obstacleB = Obj("ObstacleB");
    sm->NavMeshObstacleAfterSchool = {RefOf(obstacleA), RefOf(obstacleB)};
    auto lamps = Lamps(sm->Lights_Night, 3, "NightLamp");
    // The list is now lamp, empty, lamp, lamp. The routine spends one frame on each entry, so the
    // lit count reads 1, 1, 2, 3.
    sm->Lights_Night.insert(sm->Lights_Night.begin() + 1, nullptr);  // an empty entry is skipped

    RefreshAt(65000);
    EXPECT_EQ(sm->skyboxID, 4);
    EXPECT_TRUE(wheel->activeSelf());
    EXPECT_FALSE(obstacleA->activeSelf());
    EXPECT_FALSE(obstacleB->activeSelf());
    EXPECT_EQ(CountOn(lamps), 1);  // the routine's first step runs at once
    Frames(1);
    EXPECT_EQ(CountOn(lamps), 1);  // the empty entry took this frame
    Frames(1);
    EXPECT_EQ(CountOn(lamps), 2);
    Frames(1);
    EXPECT_EQ(CountOn(lamps), 3);
}

// Id 4 is reached twice a day with opposite effects: coming up to it at dusk lights the lamps,
// coming down to it from 5 in the morning puts them out.
TEST_F(SkyTest, CrossingFourInTheMorningPutsOutEveryLampAndThinsTheFog) {
    engine::GameObject* wheel = Obj("Kanran");
    sm->YuenchiKanranLight = RefOf(wheel);
    auto night = Lamps(sm->Lights_Night, 2, "NightLamp");
    auto midnight = Lamps(sm->Lights_Midnight, 2, "MidnightLamp");
    for (auto* go : night) go->SetActive(true);
    for (auto* go : midnight) go->SetActive(true);
    engine::GameObject* carLight = Obj("Touch_CarLight");
    sm->Touch_CarLight = RefOf(carLight);
    // Sets up a night already in progress, with every lamp lit and the fog thick, so that each
    // thing the crossing resets has something to reset.
    sm->skyboxID = 5;
    sm->isMidnightOn = true;
    sm->NightFog();
    EXPECT_FLOAT_EQ(Fog(), 0.01f);

    RefreshAt(14000);  // before 04:00 nothing changes
    EXPECT_EQ(sm->skyboxID, 5);
    EXPECT_TRUE(wheel->activeSelf());

    // 14500 is 04:01:40. Unlike the lighting, which takes a frame per lamp, everything goes out
    // within this one call.
    RefreshAt(14500);
    EXPECT_EQ(sm->skyboxID, 4);
    EXPECT_FALSE(wheel->activeSelf());
    EXPECT_EQ(CountOn(night), 0);
    EXPECT_EQ(CountOn(midnight), 0);
    EXPECT_FALSE(carLight->activeSelf());
    EXPECT_FALSE(sm->isMidnightOn);
    EXPECT_FLOAT_EQ(Fog(), 0.004f);
}

TEST_F(SkyTest, AGameLoadedAtHalfPastEightComesToTheEveningSkyAndTheMidnightLampsWithDenseFog) {
    auto midnight = Lamps(sm->Lights_Midnight, 3, "MidnightLamp");
    save->MidnightFog = true;
    // 73800 seconds is 20:30. The phase jumps from 0 to 5 in a single refresh, as it does when a
    // saved game starts late in the day.
    RefreshAt(73800);
    EXPECT_EQ(sm->skyboxID, 5);
    EXPECT_TRUE(sm->isMidnightOn);
    EXPECT_EQ(CountOn(midnight), 1);
    EXPECT_FLOAT_EQ(Fog(), 0.004f);  // the fog thickens after the last lamp
    Frames(1);
    EXPECT_EQ(CountOn(midnight), 2);
    // Two frames cover the third lamp and the thickening of the fog that follows it.
    Frames(2);
    EXPECT_EQ(CountOn(midnight), 3);
    EXPECT_FLOAT_EQ(Fog(), 0.01f);

    sm->TimePhaseCheck();  // once running, a later refresh starts no second routine
    Frames(1);
    EXPECT_TRUE(sm->isMidnightOn);
}

TEST_F(SkyTest, WithTheMidnightFogSettingOffNoMidnightLampComesOnAndTheFogStaysThin) {
    auto midnight = Lamps(sm->Lights_Midnight, 3, "MidnightLamp");
    save->MidnightFog = false;
    RefreshAt(73800);
    Frames(5);
    // A second refresh within the same phase must not start the lamps either; the setting is what
    // holds them back, not the missing phase change.
    RefreshAt(74000);
    Frames(5);
    EXPECT_EQ(CountOn(midnight), 0);
    EXPECT_FALSE(sm->isMidnightOn);
    EXPECT_FLOAT_EQ(Fog(), 0.004f);
}

TEST_F(SkyTest, TheLightFadesTowardsItsTargetByItsSpeedAndStopsThere) {
    sun->color = Color{0, 0, 0, 1};
    sm->LightUpDown(Color{1, 0.5f, 0, 1}, 0.5f);
    sm->LightFadeStep(0.2f);
    EXPECT_NEAR(sun->color.r, 0.1f, 1e-6);  // 0 + 0.5 x (0.2 x (1 - 0))
    EXPECT_NEAR(sun->color.g, 0.05f, 1e-6);
    EXPECT_TRUE(sm->LightChange);
    // With a speed of 0.5 and a time step of 1 each pass halves the distance that is left. The cap
    // on the passes makes a fade that never ends fail the test instead of hanging it.
    for (int i = 0; i < 20000 && sm->LightChange; ++i) sm->LightFadeStep(1.0f);
    EXPECT_FALSE(sm->LightChange);
    EXPECT_NEAR(sun->color.r, 1.0f, 1e-5);
}

TEST_F(SkyTest, TheSkyTintFadesOnlyWhileTheLightFadesAndKeepsGoingWhenTheLightIsAlreadyThere) {
    auto material = std::make_shared<engine::Material>("SkyMorning", "Skybox");
    material->SetColor("_Tint", Color{0, 0, 0, 1});
    // The manager refers to the sky material by name, so the material has to be registered before
    // the tint can be found.
    engine_.system<engine::RenderSystem>()->RegisterMaterial(material);
    sm->skyboxMaterial_Morning = "SkyMorning";

    sm->SkyboxUpDown(Color{1, 1, 1, 1}, 1.0f);
    sm->LightFadeStep(0.5f);  // no light fade running: the tint stays
    EXPECT_FLOAT_EQ(material->GetColor("_Tint").r, 0.0f);

    sun->color = Color{0.3f, 0.3f, 0.3f, 1};
    // The target is the colour the sun already has, so the light itself has nothing left to
    // change, but its flag must stay set because the tint moves only while it is.
    sm->LightUpDown(sun->color, 1.0f);
    sm->LightFadeStep(0.5f);
    EXPECT_TRUE(sm->LightChange);  // already at its target: the flag stays set
    // Each step covers 1.0 x 0.5 of what is left: from 0 to 0.5, then from 0.5 to 0.75.
    EXPECT_NEAR(material->GetColor("_Tint").r, 0.5f, 1e-6);
    sm->LightFadeStep(0.5f);
    EXPECT_NEAR(material->GetColor("_Tint").r, 0.75f, 1e-6);
}

TEST_F(SkyTest, EnteringALitInteriorAtNightFadesQuicklyToDaylightAndLeavingFadesBack) {
    sm->GameTime = 79200;  // 22:00
    sm->LightChanged = true;
    sm->Mx = -44.13f;  // box 1, on its inclusive edge
    sm->My = 5;
    sm->Mz = 170;
    sm->RoomLight();
    EXPECT_TRUE(sm->LightRoomON);
    EXPECT_TRUE(sm->LightChangeColor == sm->ColorLight0700);
    // Ten times the speed of the fade that the phase change at 16:00 starts, since someone walking
    // through a doorway should not wait for the light.
    EXPECT_FLOAT_EQ(sm->LightChangeSpeed, 1.0f);

    sm->Mx = -45;
    sm->RoomLight();
    EXPECT_FALSE(sm->LightRoomON);
    EXPECT_FALSE(sm->LightChanged);
    // Outside, the target comes from the clock again, and 22:00 gives the 1900 colour.
    EXPECT_TRUE(sm->LightChangeColor == sm->ColorLight1900);
    EXPECT_FLOAT_EQ(sm->LightChangeSpeed, 1.0f);

    // Cleared so that a fade started by the next call would show. RoomLight must act only when
    // someone crosses the edge of a box, not on every call.
    sm->LightChange = false;
    sm->RoomLight();  // still outside: nothing
    EXPECT_FALSE(sm->LightChange);
}

// The call takes only two angles, so the third has to be read from the light and written back
// unchanged.
TEST_F(SkyTest, SetLightAngleKeepsTheSunsRoll) {
    sun->transform().setEulerAngles(engine::Vec3(10, 20, 30));
    sm->SetLightAngle(50, 60);
    const engine::Vec3 e = sun->transform().eulerAngles();
    EXPECT_NEAR(e.x, 50, 1e-3);
    EXPECT_NEAR(e.y, 60, 1e-3);
    EXPECT_NEAR(e.z, 30, 1e-3);
}

TEST_F(SkyTest, TheSkyDomeFollowsTheCameraAndFeedsTheHourAndTheFogColour) {
    engine::GameObject* camObj = Obj("Main Camera");
    camObj->setTag("MainCamera");
    camObj->AddComponent<engine::Camera>();
    camObj->transform().setPosition(engine::Vec3(5, 6, 7));

    engine::GameObject* dome = Obj("SkyDome");
    auto* renderer = dome->AddComponent<engine::MeshRenderer>();
    auto material = std::make_shared<engine::Material>("SkyDome", "Sky");
    renderer->setSharedMaterial(material);
    auto* skybox = dome->AddComponent<game::SkyboxManager>();
    skybox->skybox = engine::Ref<engine::Renderer>(renderer);
    // A gradient from black at 0 to white at 1 turns the time of day into a readable number: noon
    // is 43200 / 86400 = 0.5, so the fog must come out mid-grey.
    skybox->fogGradient.SetKeys({{Color{0, 0, 0, 1}, 0}, {Color{1, 1, 1, 1}, 1}}, {});
    sm->GameTime = 43200;  // noon
    Frames(1);
    // The shader value is in hours, not seconds: 43200 / 3600 = 12.
    EXPECT_NEAR(material->GetFloat("_time"), 12.0f, 1e-4);
    EXPECT_NEAR(engine::RenderSettings::Get().fogColor.r, 0.5f, 1e-3);
    EXPECT_NEAR(dome->transform().position().x, 5, 1e-5);
    EXPECT_NEAR(dome->transform().position().z, 7, 1e-5);
}

}  // namespace
