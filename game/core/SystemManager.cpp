#include "game/core/SystemManager.h"

#include "engine/render/RenderSettings.h"
#include "game/core/SystemSettingManager.h"

namespace game {

KV_REGISTER_COMPONENT(SystemManager);

void SystemManager::Reflect(engine::Reflector<SystemManager>& r) {
    r.field("m_light", &SystemManager::m_light)
        .field("DisplayDistance", &SystemManager::DisplayDistance)
        .field("AutoDistance", &SystemManager::AutoDistance)
        .field("ChangeCharaAION", &SystemManager::ChangeCharaAION)
        .field("Touch_LookJoyStickON", &SystemManager::Touch_LookJoyStickON)
        .field("FPSVisible", &SystemManager::FPSVisible)
        .field("HairPhysics", &SystemManager::HairPhysics)
        .field("MidnightON", &SystemManager::MidnightON)
        .field("Trees", &SystemManager::Trees)
        .field("Lights_Midnight", &SystemManager::Lights_Midnight)
        .method("NightFog", &SystemManager::NightFog)
        .method("FPS_Visible", &SystemManager::FPS_Visible)
        .method("Touch_LookJoySickONOFF", &SystemManager::Touch_LookJoySickONOFF)
        .method("HairPhysicsONOFF", &SystemManager::HairPhysicsONOFF);
}

void SystemManager::Awake() {
    instance = engine::Ref<SystemManager>(this);
}

void SystemManager::NightFog() {
    const SystemSettingManager* panel = SystemSettingManager::Instance();
    const bool fogOn = !panel || panel->FogOn;
    engine::RenderSettings::Get().fogDensity = MidnightON && fogOn ? 0.01f : 0.004f;
}

void SystemManager::FPS_Visible(bool on) {
    FPSVisible = on;
}

void SystemManager::Touch_LookJoySickONOFF(bool on) {
    Touch_LookJoyStickON = on;
}

void SystemManager::HairPhysicsONOFF(bool on) {
    HairPhysics = on;
}

}  // namespace game
