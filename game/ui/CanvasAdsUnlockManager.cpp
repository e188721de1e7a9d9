/*
 * Keeps the kind and number of the item an ad would unlock, for other code to read through
 * Instance().
 */
#include "game/ui/CanvasAdsUnlockManager.h"

#include "engine/core/GameObject.h"

// The names are listed in the order of the enumerators.
KV_ENUM(game::CanvasAdsUnlockManager::Type, "Cloth", "Face", "Hair", "Acce", "Glasses", "CharaChange");

namespace game {

KV_REGISTER_COMPONENT(CanvasAdsUnlockManager);

void CanvasAdsUnlockManager::Reflect(engine::Reflector<CanvasAdsUnlockManager>& r) {
    r.field("Unlocktype", &CanvasAdsUnlockManager::Unlocktype)
        .field("UnlockNum", &CanvasAdsUnlockManager::UnlockNum)
        .field("UnActiveOnStart", &CanvasAdsUnlockManager::UnActiveOnStart);
}

void CanvasAdsUnlockManager::Awake() {
    instance = engine::Ref<CanvasAdsUnlockManager>(this);
    // Hidden only after the instance is set, so SetUnlockItem can still be reached.
    if (UnActiveOnStart) gameObject().SetActive(false);
}

void CanvasAdsUnlockManager::SetUnlockItem(Type type, int num) {
    Unlocktype = type;
    UnlockNum = num;
}

}  // namespace game
