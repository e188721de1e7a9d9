/*
 * Fills the settings panel's toggles and texts from stored settings, from the save or from passed
 * values. Start shows the stored shadow and fog choices without notifying the toggles' handlers,
 * while Redraw and the toggle setters go through Set, which lets those handlers run. Awake
 * publishes the panel in a static reference, so Instance is useful only after it. Toggles, texts
 * and the crowd panel may be left unassigned, as each is tested before use.
 */
#include "game/core/SystemSettingManager.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "game/character/MaterialManager.h"
#include "game/core/SaveGameManager.h"
#include "game/core/SettingManager.h"
#include "game/core/StoredSetting.h"
#include "game/core/SystemManager.h"

namespace game {

KV_REGISTER_COMPONENT(SystemSettingManager);

void SystemSettingManager::Reflect(engine::Reflector<SystemSettingManager>& r) {
    r.field("LookJoyStickToggle", &SystemSettingManager::LookJoyStickToggle)
        .field("FriendlyFireToggle", &SystemSettingManager::FriendlyFireToggle)
        .field("EventNoticeToggle", &SystemSettingManager::EventNoticeToggle)
        .field("WeaponColorChangeToggle", &SystemSettingManager::WeaponColorChangeToggle)
        .field("ZZZToggle", &SystemSettingManager::ZZZToggle)
        .field("MemorySave", &SystemSettingManager::MemorySave)
        .field("SkipAIToggle", &SystemSettingManager::SkipAIToggle)
        .field("ShadowToggle", &SystemSettingManager::ShadowToggle)
        .field("FogToggle", &SystemSettingManager::FogToggle)
        .field("farCliptext", &SystemSettingManager::farCliptext)
        .field("CameraSpeedX", &SystemSettingManager::CameraSpeedX)
        .field("CameraSpeedY", &SystemSettingManager::CameraSpeedY)
        .field("StudentNumPanel", &SystemSettingManager::StudentNumPanel)
        .field("FogOn", &SystemSettingManager::FogOn)
        .field("CarON", &SystemSettingManager::CarON)
        .method("SetFarClip", &SystemSettingManager::SetFarClip)
        .method("SetLookJoyStick", &SystemSettingManager::SetLookJoyStick)
        .method("SetFriendlyFire", &SystemSettingManager::SetFriendlyFire)
        .method("SetEventNotice", &SystemSettingManager::SetEventNotice)
        .method("SetWeaponColoToggle", &SystemSettingManager::SetWeaponColoToggle)
        .method("SetWeaponColorMaterial", &SystemSettingManager::SetWeaponColorMaterial)
        .method("SetSkipAI", &SystemSettingManager::SetSkipAI)
        .method("SetZZZVisible", &SystemSettingManager::SetZZZVisible)
        .method("SetMemorySave", &SystemSettingManager::SetMemorySave)
        .method("Redraw", &SystemSettingManager::Redraw);
}

void SystemSettingManager::Awake() {
    // The panel that woke last is the one Instance returns.
    instance = engine::Ref<SystemSettingManager>(this);
    // The sleep-mark setting is not offered in the world.
    if (SystemManager::Instance() && ZZZToggle) ZZZToggle->gameObject().SetActive(false);
}

void SystemSettingManager::Start() {
    const SettingManager* settings = SettingManager::Instance();
    // The panel is only ever hidden here, so its state in the scene stands when memory saving is
    // off.
    if (settings && settings->MemorySave && StudentNumPanel) StudentNumPanel->SetActive(false);

    // The toggles only show the stored values here: their handlers would store them again.
    bool shadows = false;
    SystemManager* world = SystemManager::Instance();
    // The world is tested first, so without one the stored value is not even read and the toggle
    // shows off. The same happens when the load fails, and then the light keeps its scene setting.
    if (world && StoredSetting::Load("Shadows", shadows)) {
        // Same mapping as ToggleSetting::OnToggleShadow: hard shadows or none. Change both
        // together.
        if (world->m_light) world->m_light->shadows = shadows ? engine::LightShadows::Hard : engine::LightShadows::None;
        if (ShadowToggle) ShadowToggle->SetIsOnWithoutNotify(shadows);
    } else if (ShadowToggle) {
        ShadowToggle->SetIsOnWithoutNotify(false);
    }
    // The result is not checked: the toggle shows whatever FogOn holds afterwards, and FogOn
    // starts out true.
    StoredSetting::Load("Fog", FogOn);
    if (FogToggle) FogToggle->SetIsOnWithoutNotify(FogOn);
}

// Uses setIsOn rather than SetIsOnWithoutNotify, so a change made from code has the same effects
// as one made by the player.
void SystemSettingManager::Set(const engine::Ref<engine::Toggle>& toggle, bool on) {
    if (engine::Toggle* t = toggle.get()) t->setIsOn(on);
}

void SystemSettingManager::SetFarClip(float far) {
    engine::Camera* camera = engine::Camera::main();
    if (camera) camera->farClipPlane = far;
    if (SystemManager* world = SystemManager::Instance()) world->DisplayDistance = far;
    // With a camera the text shows the distance read back from it, otherwise the requested one;
    // 62.5 gives "62.5m".
    if (farCliptext) farCliptext->text = fmt::format("{}m", camera ? camera->farClipPlane : far);
}

void SystemSettingManager::SetLookJoyStick(bool bl) {
    Set(LookJoyStickToggle, bl);
}

void SystemSettingManager::SetCameraSpeedText(float X, float Y) {
    if (CameraSpeedX) CameraSpeedX->text = fmt::format("{}", X);
    if (CameraSpeedY) CameraSpeedY->text = fmt::format("{}", Y);
}

void SystemSettingManager::SetFriendlyFire(bool bl) {
    Set(FriendlyFireToggle, bl);
    // Also brings the toggle into view, in case its object was inactive.
    if (FriendlyFireToggle) FriendlyFireToggle->gameObject().SetActive(true);
}

void SystemSettingManager::SetEventNotice(bool bl) {
    Set(EventNoticeToggle, bl);
}

void SystemSettingManager::SetWeaponColoToggle(bool bl) {
    Set(WeaponColorChangeToggle, bl);
}

// Static because it needs only the MaterialManager, not a panel. Without that manager the request
// is dropped and not remembered.
void SystemSettingManager::ApplyWeaponColor(bool own) {
    MaterialManager* materials = MaterialManager::Instance();
    if (!materials) return;
    if (own) {
        materials->ResetWeaponColor();
    } else {
        materials->SetWeaponPink();
    }
}

void SystemSettingManager::SetSkipAI(bool bl) {
    Set(SkipAIToggle, bl);
}

void SystemSettingManager::SetZZZVisible(bool bl) {
    Set(ZZZToggle, bl);
}

void SystemSettingManager::SetMemorySave(bool bl) {
    Set(MemorySave, bl);
}

// Copies the save's choices onto the toggles. Their handlers in ToggleSetting write the same
// values back to the save, which changes nothing there. Friendly fire goes through its own setter
// so that its toggle is shown too.
void SystemSettingManager::Redraw() {
    const SaveGameManager* save = SaveGameManager::Instance();
    if (!save) return;
    Set(ZZZToggle, save->ZZZVisible);
    Set(WeaponColorChangeToggle, save->WeaponColorChange);
    SetFriendlyFire(save->FriendlyFire);
    Set(EventNoticeToggle, save->EventNotice);
}

}  // namespace game
