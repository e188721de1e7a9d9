/*
 * Publishes this component as the static instance and, a few seconds after Start, shows the test
 * weapons if the player's name matches. The item names are only held and reflected here for other
 * code to read.
 */
#include "game/character/WeaponManager.h"

#include "game/character/CharacterStatus.h"
#include "game/core/SystemManager.h"

namespace game {

KV_REGISTER_COMPONENT(WeaponManager);

namespace {
constexpr float kTestWeaponDelay = 3;
}

void WeaponManager::Reflect(engine::Reflector<WeaponManager>& r) {
    using W = WeaponManager;
    r.field("Pistol", &W::Pistol)
        .field("Shotgun", &W::Shotgun)
        .field("AssaultRifle", &W::AssaultRifle)
        .field("SniperRifle", &W::SniperRifle)
        .field("RocketLauncher", &W::RocketLauncher)
        .field("Katana", &W::Katana)
        .field("SlingShot", &W::SlingShot)
        .field("PistolBullet", &W::PistolBullet)
        .field("ShotgunBullet", &W::ShotgunBullet)
        .field("AssaultRifleBullet", &W::AssaultRifleBullet)
        .field("SniperRifleBullet", &W::SniperRifleBullet)
        .field("RocketLauncherBullet", &W::RocketLauncherBullet)
        .field("WeaponTest", &W::WeaponTest)
        .field("Loaded", &W::Loaded)
        .field("DebugName", &W::DebugName)
        .method("MakeWeaponTeest", &W::MakeWeaponTeest);
}

void WeaponManager::Awake() {
    instance = engine::Ref<WeaponManager>(this);
}

void WeaponManager::Start() {
    // Scheduled by name: the string has to match the one registered in Reflect.
    Invoke("MakeWeaponTeest", kTestWeaponDelay);
}

void WeaponManager::OnDestroy() {
    // If another manager's Awake has already taken over the instance, destroying this one must not
    // clear it.
    if (instance.get() == this) instance = nullptr;
}

void WeaponManager::MakeWeaponTeest() {
    const SystemManager* world = SystemManager::Instance();
    const CharacterStatus* player = world ? world->m_CharacterStatus.get() : nullptr;
    engine::GameObject* test = WeaponTest.get();
    // The empty check is needed as well as the comparison, since an unnamed player would otherwise
    // equal an empty DebugName.
    if (DebugName.empty() || !player || !test || player->Name != DebugName) return;
    test->SetActive(true);
}

}  // namespace game
