#pragma once
// The system-settings panel (on the title screen and in the world): its toggles, texts and the
// crowd-level panel, set from the settings at its start and by the save's load.
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace game {

class SystemSettingManager : public engine::Component {
    KV_COMPONENT(SystemSettingManager, engine::Component)
public:
    static void Reflect(engine::Reflector<SystemSettingManager>& r);
    static SystemSettingManager* Instance() { return instance.get(); }

    void Awake() override;
    void Start() override;

    void SetFarClip(float far);
    void SetLookJoyStick(bool bl);
    void SetCameraSpeedText(float X, float Y);
    void SetFriendlyFire(bool bl);
    void SetEventNotice(bool bl);
    void SetWeaponColoToggle(bool bl);
    void SetWeaponColorMaterial(bool bl) { ApplyWeaponColor(bl); }
    // True: the weapons get their own materials back; false: the pink material for all.
    static void ApplyWeaponColor(bool own);
    void SetSkipAI(bool bl);
    void SetZZZVisible(bool bl);
    void SetMemorySave(bool bl);
    void Redraw();

    engine::Ref<engine::Toggle> LookJoyStickToggle;
    engine::Ref<engine::Toggle> FriendlyFireToggle;
    engine::Ref<engine::Toggle> EventNoticeToggle;
    engine::Ref<engine::Toggle> WeaponColorChangeToggle;
    engine::Ref<engine::Toggle> ZZZToggle;
    engine::Ref<engine::Toggle> MemorySave;
    engine::Ref<engine::Toggle> SkipAIToggle;
    engine::Ref<engine::Toggle> ShadowToggle;
    engine::Ref<engine::Toggle> FogToggle;
    engine::Ref<engine::Text> farCliptext;
    engine::Ref<engine::Text> CameraSpeedX;
    engine::Ref<engine::Text> CameraSpeedY;
    engine::Ref<engine::GameObject> StudentNumPanel;
    // Night fog wanted.
    bool FogOn = true;
    bool CarON = true;

private:
    static void Set(const engine::Ref<engine::Toggle>& toggle, bool on);
    static inline engine::Ref<SystemSettingManager> instance;
};

}  // namespace game
