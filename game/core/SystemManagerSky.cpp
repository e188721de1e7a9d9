// The time of day: sun light and sky tint in steps at fixed clock times with smooth fades, the
// night and midnight lamps one per frame, the night fog and the lit interiors.
#include <array>

#include "engine/core/Log.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "game/core/SaveGameManager.h"
#include "game/core/SystemManager.h"
#include "game/core/SystemSettingManager.h"
#include "game/vehicles/CarManager.h"

namespace game {

namespace {

// One step of the day: above `bound` seconds the phase `id` holds with its light and sky colours.
struct PhaseRow {
    float bound;
    int id;
    engine::Color SystemManager::*light;
    engine::Color SystemManager::*sky;
};

// First row whose bound the clock exceeds wins; below 04:00 the evening phase is kept.
constexpr std::array<PhaseRow, 10> kPhases{{
    {68400, 5, &SystemManager::ColorLight1900, &SystemManager::SkyboxColor1900},
    {64800, 4, &SystemManager::ColorLight1800, &SystemManager::SkyboxColor1800},
    {61200, 3, &SystemManager::ColorLight1700, &SystemManager::SkyboxColor1700},
    {59400, 2, &SystemManager::ColorLight1630, &SystemManager::SkyboxColor1630},
    {57600, 1, &SystemManager::ColorLight1600, &SystemManager::SkyboxColor1600},
    {25200, 0, &SystemManager::ColorLight0700, &SystemManager::SkyboxColor0700},
    {21600, 1, &SystemManager::ColorLight1600, &SystemManager::SkyboxColor1600},
    {19800, 2, &SystemManager::ColorLight1630, &SystemManager::SkyboxColor1630},
    {18000, 3, &SystemManager::ColorLight1700, &SystemManager::SkyboxColor1700},
    {14400, 4, &SystemManager::ColorLight1800, &SystemManager::SkyboxColor1800},
}};
constexpr size_t kEveningRow = 0;  // 19:00
constexpr size_t kDuskRow = 1;     // 18:00
constexpr size_t kDawnRow = 9;     // 04:00

const PhaseRow* PhaseAt(float gameTime) {
    for (const PhaseRow& row : kPhases)
        if (gameTime > row.bound) return &row;
    return nullptr;
}

// An inclusive box of a lit interior.
struct RoomBox {
    float x0, x1, y0, y1, z0, z1;
    bool Contains(float x, float y, float z) const {
        return x >= x0 && x <= x1 && y >= y0 && y <= y1 && z >= z0 && z <= z1;
    }
};

constexpr std::array<RoomBox, 7> kLitRooms{{
    {-44.13f, -5.3f, -1, 13.58f, 163.86f, 176.22f},
    {-19.91f, -12.4f, -1, 3.23f, -30.908f, -15.42f},
    {93.57f, 104.27f, 0, 3.35f, -30.54f, -21.15f},
    {104.125f, 107.19f, 0, 3.35f, -27.175f, -21.295f},
    {276, 285.19f, 8.6f, 13.4f, -203.44f, -186.12f},
    {113.16f, 124.45f, -1, 3.369f, -101.14f, -86.9f},
    {182, 189.5f, -1, 3.48f, -58.51f, -52.45f},
}};

constexpr float kPhaseLightSpeed = 0.1f;
constexpr float kPhaseSkySpeed = 0.5f;
constexpr float kRoomLightSpeed = 1;
constexpr float kThinFog = 0.004f;
constexpr float kDenseFog = 0.01f;
constexpr float kNightLampsUntil = 64800;
constexpr float kMidnightLampsUntil = 72000;
constexpr float kDawn = 14400;

bool SameColor(const engine::Color& a, const engine::Color& b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

engine::Color FadeStep(const engine::Color& c, const engine::Color& target, float speed, float dt) {
    return engine::Color{c.r + speed * (dt * (target.r - c.r)), c.g + speed * (dt * (target.g - c.g)),
                         c.b + speed * (dt * (target.b - c.b)), c.a + speed * (dt * (target.a - c.a))};
}

// The stored midnight-fog setting (on when no save service exists, as its default is).
bool MidnightFogSetting() {
    const SaveGameManager* save = SaveGameManager::Instance();
    return !save || save->MidnightFog;
}

void SetActive(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (engine::GameObject* go = obj.get()) go->SetActive(on);
}

}  // namespace

engine::Color SystemManager::GetLightTimeColor() const {
    const PhaseRow* row = PhaseAt(GameTime);
    return row ? this->*(row->light) : ColorLight1900;
}

engine::Color SystemManager::GetSkyboxTimeColor() const {
    const PhaseRow* row = PhaseAt(GameTime);
    return row ? this->*(row->sky) : SkyboxColor1900;
}

void SystemManager::LightUpDown(const engine::Color& color, float Speed) {
    LightChangeColor = color;
    LightChange = true;
    LightChangeSpeed = Speed;
}

void SystemManager::SkyboxUpDown(const engine::Color& color, float Speed) {
    SkyBoxChangeColor = color;
    SkyBoxChange = true;
    SkyBoxChangeSpeed = Speed;
}

void SystemManager::LightReset(float Speed) {
    LightUpDown(GetLightTimeColor(), Speed);
    LightChanged = false;
}

void SystemManager::SetLightAngle(float x, float y) {
    engine::Light* sun = m_light.get();
    if (!sun) return;
    engine::Transform& t = sun->transform();
    t.setEulerAngles(engine::Vec3(x, y, t.eulerAngles().z));
}

void SystemManager::CarLightON() {
    if (CarManager* cars = CarManager::Instance()) SetActive(cars->SpotLight, true);
    SetActive(Touch_CarLight, true);
}

void SystemManager::NightFog() {
    const SystemSettingManager* panel = SystemSettingManager::Instance();
    const bool fogOn = !panel || panel->FogOn;
    engine::RenderSettings::Get().fogDensity = isMidnightOn && fogOn ? kDenseFog : kThinFog;
}

engine::Material* SystemManager::SkyboxMaterial() {
    if (skyboxMaterial_Morning.empty()) return nullptr;
    // Looked up on each use: the shared asset is owned by the render system, never kept here.
    return engine::Material::Shared(skyboxMaterial_Morning).get();
}

void SystemManager::TimePhaseCheck() {
    // With the midnight-fog setting off the routine would end at once; not starting it spares the clock
    // refresh a routine frame every 31 frames all night.
    if (GameTime > kMidnightLampsUntil && !isMidnightOn && MidnightFogSetting()) StartCoroutine(Lights_MidnightStart());

    const PhaseRow* row = PhaseAt(GameTime);
    if (!row || skyboxID == row->id) return;
    const size_t index = static_cast<size_t>(row - kPhases.data());

    if (index == kEveningRow || index == kDuskRow) {
        const bool obstaclesOn = !NavMeshObstacleAfterSchool.empty() && NavMeshObstacleAfterSchool[0] &&
                                 NavMeshObstacleAfterSchool[0]->activeSelf();
        if (obstaclesOn)
            for (const auto& obstacle : NavMeshObstacleAfterSchool) SetActive(obstacle, false);
    }
    skyboxID = row->id;
    LightUpDown(this->*(row->light), kPhaseLightSpeed);
    SkyboxUpDown(GetSkyboxTimeColor(), kPhaseSkySpeed);

    if (index == kDuskRow) {
        SetActive(YuenchiKanranLight, true);
        StartCoroutine(Lights_NightStart());
    } else if (index == kDawnRow) {
        SetActive(YuenchiKanranLight, false);
        for (const auto& lamp : Lights_Night) SetActive(lamp, false);
        for (const auto& lamp : Lights_Midnight) SetActive(lamp, false);
        if (CarManager* cars = CarManager::Instance()) SetActive(cars->SpotLight, false);
        SetActive(Touch_CarLight, false);
        isMidnightOn = false;
        NightFog();
    }
}

void SystemManager::LightFadeStep(float dt) {
    if (!LightChange) return;
    if (engine::Light* sun = m_light.get(); sun && !SameColor(sun->color, LightChangeColor)) {
        sun->color = FadeStep(sun->color, LightChangeColor, LightChangeSpeed, dt);
        if (SameColor(sun->color, LightChangeColor)) LightChange = false;
    }
    if (!SkyBoxChange) return;
    engine::Material* sky = SkyboxMaterial();
    if (!sky) return;
    const engine::Color tint = sky->GetColor("_Tint");
    if (SameColor(tint, SkyBoxChangeColor)) return;
    const engine::Color next = FadeStep(tint, SkyBoxChangeColor, SkyBoxChangeSpeed, dt);
    sky->SetColor("_Tint", next);
    if (SameColor(next, SkyBoxChangeColor)) SkyBoxChange = false;
}

void SystemManager::RoomLight() {
    for (const RoomBox& box : kLitRooms) {
        if (!box.Contains(Mx, My, Mz)) continue;
        LightRoomON = true;
        LightUpDown(ColorLight0700, kRoomLightSpeed);
        return;
    }
    if (!LightRoomON) return;
    LightUpDown(GetLightTimeColor(), kRoomLightSpeed);
    LightChanged = false;
    LightRoomON = false;
}

engine::Routine SystemManager::Lights_NightStart() {
    for (size_t i = 0; i < Lights_Night.size(); ++i) {
        // The ferris-wheel light goes off with the 04:00 phase; a scene without one relies on the clock.
        const engine::GameObject* wheel = YuenchiKanranLight.get();
        if (wheel && !wheel->activeSelf()) co_return;
        if (GameTime > kDawn && GameTime < kNightLampsUntil) co_return;
        SetActive(Lights_Night[i], true);
        co_await engine::NextFrame{};
    }
}

engine::Routine SystemManager::Lights_MidnightStart() {
    if (!MidnightFogSetting()) co_return;
    isMidnightOn = true;
    for (size_t i = 0; i < Lights_Midnight.size(); ++i) {
        if (GameTime > kDawn && GameTime < kMidnightLampsUntil) co_return;
        SetActive(Lights_Midnight[i], true);
        co_await engine::NextFrame{};
    }
    NightFog();
    // The car-light button belongs to driving; DriveModeNow is set while the driving ability runs.
    if (DriveModeNow) SetActive(Touch_CarLight, true);
}

}  // namespace game
