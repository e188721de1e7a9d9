/*
 * Carries a toggle's new state to where it takes effect: the running world, the save, engine
 * settings or the stored settings. The handlers look up their managers at each call and pass over
 * those that do not exist, so the same toggles work with or without a world. Shadows, fog and
 * memory saving are also written to StoredSetting; SystemSettingManager::Start reads the first two
 * back under the same keys.
 */
#include "game/core/ToggleSetting.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/host/Application.h"
#include "engine/render/QualitySettings.h"
#include "game/core/SaveGameManager.h"
#include "game/core/SettingManager.h"
#include "game/core/StoredSetting.h"
#include "game/core/SystemManager.h"
#include "game/core/SystemSettingManager.h"

namespace game {

KV_REGISTER_COMPONENT(ToggleSetting);

void ToggleSetting::Reflect(engine::Reflector<ToggleSetting>& r) {
    r.method("OnToggleSlow", &ToggleSetting::OnToggleSlow)
        .method("OnToggleEventNotice", &ToggleSetting::OnToggleEventNotice)
        .method("OnToggleShadow", &ToggleSetting::OnToggleShadow)
        .method("OnToggleFPS30", &ToggleSetting::OnToggleFPS30)
        .method("OnToggleFPS_Visible", &ToggleSetting::OnToggleFPS_Visible)
        .method("OnToggleAutoDistance_Visible", &ToggleSetting::OnToggleAutoDistance_Visible)
        .method("OnToggleViewJoyStickON", &ToggleSetting::OnToggleViewJoyStickON)
        .method("OnToggleFriendlyFireON", &ToggleSetting::OnToggleFriendlyFireON)
        .method("OnToggleSkipAION", &ToggleSetting::OnToggleSkipAION)
        .method("OnToggleNightFog", &ToggleSetting::OnToggleNightFog)
        .method("OnTogglePlayCharacterAION", &ToggleSetting::OnTogglePlayCharacterAION)
        .method("OnToggleHairPhysics", &ToggleSetting::OnToggleHairPhysics)
        .method("TreeONOFF", &ToggleSetting::TreeONOFF)
        .method("ViolentLanguageAtCar", &ToggleSetting::ViolentLanguageAtCar)
        .method("WeaponColorChange", &ToggleSetting::WeaponColorChange)
        .method("ZZZVisible", &ToggleSetting::ZZZVisible)
        .method("MemorySave", &ToggleSetting::MemorySave);
}

void ToggleSetting::OnToggleSlow(bool state) {
    // The longest time step is 0.2 s when on, a frame at 5 per second, and 0.04 s when off, a
    // frame at 25 per second.
    engine::Time::setMaximumDeltaTime(state ? 0.2f : 0.04f);
}

void ToggleSetting::OnToggleEventNotice(bool state) {
    // Changes only the field in the save manager; this handler stores nothing itself.
    if (SaveGameManager* save = SaveGameManager::Instance()) save->EventNotice = state;
}

void ToggleSetting::OnToggleShadow(bool state) {
    SystemManager* world = SystemManager::Instance();
    if (world && world->m_light)
        world->m_light->shadows = state ? engine::LightShadows::Hard : engine::LightShadows::None;
    // Stored even when there is no world or light, so a choice made outside the world is applied
    // when the panel starts there.
    StoredSetting::Save("Shadows", state);
}

void ToggleSetting::OnToggleFPS30(bool state) {
    engine::Application::setTargetFrameRate(state ? 30 : 60);
}

void ToggleSetting::OnToggleFPS_Visible(bool state) {
    if (SystemManager* world = SystemManager::Instance()) world->FPS_Visible(state);
}

void ToggleSetting::OnToggleAutoDistance_Visible(bool state) {
    if (SystemManager* world = SystemManager::Instance()) world->AutoDistance = state;
}

void ToggleSetting::OnToggleViewJoyStickON(bool state) {
    if (SystemManager* world = SystemManager::Instance()) world->Touch_LookJoySickONOFF(state);
}

void ToggleSetting::OnToggleFriendlyFireON(bool state) {
    if (SaveGameManager* save = SaveGameManager::Instance()) save->FriendlyFire = state;
}

void ToggleSetting::OnToggleSkipAION(bool state) {
    if (SaveGameManager* save = SaveGameManager::Instance()) save->SkipAI = state;
}

void ToggleSetting::OnToggleNightFog(bool state) {
    // NightFog takes no argument, so the wanted state is put into the panel before it is called.
    if (SystemSettingManager* panel = SystemSettingManager::Instance()) panel->FogOn = state;
    if (SystemManager* world = SystemManager::Instance()) {
        world->NightFog();
        // The midnight lights follow the toggle only while midnight is on; at other times they are
        // left as they are.
        if (world->isMidnightOn) {
            for (const auto& light : world->Lights_Midnight)
                if (light) light->SetActive(state);
        }
    }
    // The key must match the one SystemSettingManager::Start loads into FogOn.
    StoredSetting::Save("Fog", state);
}

void ToggleSetting::OnTogglePlayCharacterAION(bool state) {
    if (SystemManager* world = SystemManager::Instance()) world->ChangeCharaAION = state;
}

void ToggleSetting::OnToggleHairPhysics(bool state) {
    if (SystemManager* world = SystemManager::Instance()) world->HairPhysicsONOFF(state);
}

void ToggleSetting::TreeONOFF(bool state) {
    SystemManager* world = SystemManager::Instance();
    if (!world) return;
    // Entries may be empty, for example when a tree is gone, and are skipped.
    for (const auto& tree : world->Trees)
        if (tree) tree->SetActive(state);
}

void ToggleSetting::ViolentLanguageAtCar(bool state) {
    if (SaveGameManager* save = SaveGameManager::Instance()) save->CarInsult = state;
}

// The save keeps the choice and the panel applies it: on brings back the weapons' own materials,
// off makes them pink. Without a panel only the save changes, and the materials stay as they are.
void ToggleSetting::WeaponColorChange(bool state) {
    if (SaveGameManager* save = SaveGameManager::Instance()) save->WeaponColorChange = state;
    if (SystemSettingManager* panel = SystemSettingManager::Instance()) panel->SetWeaponColorMaterial(state);
}

void ToggleSetting::ZZZVisible(bool state) {
    if (SaveGameManager* save = SaveGameManager::Instance()) save->ZZZVisible = state;
}

void ToggleSetting::MemorySave(bool state) {
    SettingManager* settings = SettingManager::Instance();
    if (!settings) return;
    // The comparison must come before the assignment below, or the new state would always equal
    // the current one and never be stored. Setting the toggle to the value already in force writes
    // nothing.
    if (state != settings->MemorySave) StoredSetting::Save("MemorySave", state);
    settings->MemorySave = state;
    if (state) engine::QualitySettings::setMasterTextureLimit(1);
    engine::LogInfo("MemorySave={}", state);
}

}  // namespace game
