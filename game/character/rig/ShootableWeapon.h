#pragma once
// A firearm: each shot spends a loaded round (an empty magazine refills from the unloaded rounds)
// and casts a ray from the holder's chest along its facing. A hit hurts the body's health or pushes a
// loose body; a weapon with an explosive round (the rocket launcher) hands the hit to its
// projectile-impact component instead. The shot and hit sounds follow the sound-effect slider.
#include "engine/core/GameObject.h"
#include "game/character/rig/Weapon.h"

namespace game {
class DestructableS;
}

namespace game::PlayerRig {

class ShootableWeapon : public Weapon {
    KV_COMPONENT(ShootableWeapon, Weapon)
public:
    static void Reflect(engine::Reflector<ShootableWeapon>& r);

    float m_Range = 80;
    float m_MuzzleHeight = 1.3f;
    bool m_HitSpark = true;                   // the weapon's default hit spark
    engine::Ref<DestructableS> m_Projectile;  // an explosive round's impact (else one below the weapon), or none
    // State.
    int m_ShotCount = 0;
    int m_HitCount = 0;
    float m_ShotVolume = 1;  // the volume of the last shot and hit sound

    bool TryUse(Inventory& inventory) override;
    bool TryReload(Inventory& inventory) override;
    // The sound-effect volume: the mixer's "SEVolume" in decibels + 80, over 80 (1 without a mixer).
    static float SoundVolume();

private:
    void Fire();
};

}  // namespace game::PlayerRig
