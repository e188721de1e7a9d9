#include "game/core/SaveGameManager.h"

#include "game/core/StoredSetting.h"

namespace game {

KV_REGISTER_COMPONENT(SaveGameManager);

void SaveGameManager::Reflect(engine::Reflector<SaveGameManager>& r) {
    r.field("Slot", &SaveGameManager::Slot)
        .field("isLowSpec", &SaveGameManager::isLowSpec)
        .field("Unlock_Chara", &SaveGameManager::Unlock_Chara)
        .field("FriendlyFire", &SaveGameManager::FriendlyFire)
        .field("MidnightFog", &SaveGameManager::MidnightFog)
        .field("CameraSpeedX", &SaveGameManager::CameraSpeedX)
        .field("CameraSpeedY", &SaveGameManager::CameraSpeedY)
        .field("EventNotice", &SaveGameManager::EventNotice)
        .field("CarInsult", &SaveGameManager::CarInsult)
        .field("WeaponColorChange", &SaveGameManager::WeaponColorChange)
        .field("ZZZVisible", &SaveGameManager::ZZZVisible)
        .field("SkipAI", &SaveGameManager::SkipAI)
        .field("SaveCount", &SaveGameManager::SaveCount)
        .method("SaveUnlockChara", &SaveGameManager::SaveUnlockChara)
        .method("Save", &SaveGameManager::Save);
}

void SaveGameManager::Awake() {
    instance = engine::Ref<SaveGameManager>(this);
}

void SaveGameManager::SaveUnlockChara() {
    StoredSetting::Save("Unlock_Chara" + SlotStr(), Unlock_Chara);
}

void SaveGameManager::Save(bool) {
    ++SaveCount;
}

}  // namespace game
