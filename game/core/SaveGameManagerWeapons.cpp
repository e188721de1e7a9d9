// The weapons each playable character owns, as the save keeps them: a found flag and a count of rounds
// per weapon, -1 for a weapon never owned.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/character/rig/Inventory.h"
#include "game/core/SaveGameManager.h"

namespace game {

void SaveGameManager::CheckHasWeapon(const PlayerRig::Inventory* inventory, int n) {
    // A body that is none of the five playable characters carries nothing to record.
    if (!inventory || n < 0 || static_cast<size_t>(n) >= kWeaponBodies) return;
    struct Weapon {
        std::string_view word;
        std::array<int, kWeaponBodies>* count;
        std::array<bool, kWeaponBodies>* found;
        bool blade;
    };
    const std::array<Weapon, 6> weapons{{{"AssaultRifle", &HasAssaultRifle, &EquipAssaultRifle, false},
                                         {"Pistol", &HasPistol, &EquipPistol, false},
                                         {"Katana", &HasKatana, &EquipKatana, true},
                                         {"Shotgun", &HasShotGun, &EquipShotGun, false},
                                         {"SniperRifle", &HasSniperRifle, &EquipSniperRifle, false},
                                         {"RocketLauncher", &HasRocketLauncher, &EquipRocketLauncher, false}}};
    std::vector<std::string> types;
    inventory->GetAvailableItems(types);
    const auto at = static_cast<size_t>(n);
    for (const std::string& type : types) {
        if (inventory->GetItemCount(type) < 0) continue;
        for (const Weapon& w : weapons) {
            if (type.find(w.word) == std::string::npos) continue;
            (*w.found)[at] = true;
            (*w.count)[at] = w.blade ? 1 : inventory->GetItemCount(type, false) + inventory->GetItemCount(type, true);
        }
    }
}

}  // namespace game
