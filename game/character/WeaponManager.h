#pragma once
// The world's register of the weapons' item types and their ammunition, by which stored weapons are
// given back, and the test weapons shown to a player character carrying the debug name.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class WeaponManager : public engine::Component {
    KV_COMPONENT(WeaponManager, engine::Component)
public:
    static void Reflect(engine::Reflector<WeaponManager>& r);
    static WeaponManager* Instance() { return instance.get(); }

    std::string Pistol = "Pistol";
    std::string Shotgun = "Shotgun";
    std::string AssaultRifle = "AssaultRifle";
    std::string SniperRifle = "SniperRifle";
    std::string RocketLauncher = "RocketLauncher";
    std::string Katana = "Katana";
    std::string SlingShot = "SlingShot";
    std::string PistolBullet = "PistolBullet";
    std::string ShotgunBullet = "ShotgunBullet";
    std::string AssaultRifleBullet = "AssaultRifleBullet";
    std::string SniperRifleBullet = "SniperRifleBullet";
    std::string RocketLauncherBullet = "RocketLauncherBullet";
    engine::Ref<engine::GameObject> WeaponTest;  // authored inactive
    bool Loaded = false;
    // The player name that shows the test weapons; empty (the default) switches them off for good.
    std::string DebugName;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void MakeWeaponTeest();

private:
    static inline engine::Ref<WeaponManager> instance;
};

}  // namespace game
