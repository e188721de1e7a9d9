#pragma once
// The look of the weapons: their own materials, or one pink material for all, as the weapon-colour
// setting says. The held weapons are gathered from the player's right hand on each call; the
// weapons lying in the world and those made by events are listed with the scene.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class MaterialManager : public engine::Component {
    KV_COMPONENT(MaterialManager, engine::Component)
public:
    static void Reflect(engine::Reflector<MaterialManager>& r);
    static MaterialManager* Instance() { return instance.get(); }

    // Shared material names.
    std::string WeaponRocketLauncher, WeaponPistol, WeaponAssaultRifle, WeaponSniperRifle, WeaponShotGun, WeaponPink;
    std::vector<engine::Ref<engine::GameObject>> Weapons;  // the player's held weapons, rebuilt on each call
    std::vector<engine::Ref<engine::GameObject>> PickupWeapons;
    std::vector<engine::Ref<engine::GameObject>> SpawnedWeapons;

    // Gathers the shootable weapons under the player's right hand; true when it found any.
    bool GetPlayerWeapons();
    void SetWeaponPink();
    void ResetWeaponColor();
    // A weapon's own material by its object name (a later match wins); empty when none matches.
    const std::string& OwnMaterial(const std::string& objectName) const;

    void Awake() override;
    void OnDestroy() override;

private:
    template <typename Fn>
    void ForEachWeapon(Fn&& fn);

    static inline engine::Ref<MaterialManager> instance;
};

}  // namespace game
