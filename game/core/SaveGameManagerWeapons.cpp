// The weapons each playable body owns: read from its inventory, stored with the save, given back
// after a load or when a body is handed over, and whether the weapon shop has a customer.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/host/Application.h"
#include "game/character/WeaponManager.h"
#include "game/character/rig/Inventory.h"
#include "game/character/rig/ItemPickup.h"
#include "game/core/Localize.h"
#include "game/core/SaveGameManager.h"
#include "game/core/StoredSetting.h"
#include "game/core/SystemManager.h"
#include "game/core/SystemSettingManager.h"
#include "game/npc/StudentManager.h"

namespace game {

namespace {

using Counts = std::array<int, SaveGameManager::kWeaponBodies>;
using Flags = std::array<bool, SaveGameManager::kWeaponBodies>;
// WeaponReflectAfter waits this long whatever delay its caller passes.
constexpr float kReflectDelay = 1;
constexpr float kHintExtraSeconds = 3;
// WeaponStartInvoke restores bodies 0 and 1 only; the other playable bodies get their weapons
// through LoadHasWeapon or WeaponReflect.
constexpr int kAvatarBodies = 2;

// One weapon of the record: its arrays, the name test, the stored key, the item types.
struct WeaponRow {
    // A negative count means the body does not own the weapon; 0 means it owns it without a round.
    // Code that tests ownership must therefore compare with >= 0, not > 0.
    Counts SaveGameManager::*count;
    Flags SaveGameManager::*found;
    // Looked for as a case-sensitive part of an item type's name, so its spelling may differ from
    // the key: "Shotgun" here, "HasShotGun" in the store.
    std::string_view test;
    std::string_view key;
    std::string WeaponManager::*item;
    std::string WeaponManager::*ammunition;  // null for the katana
};

// In the order of the name tests and the stored keys.
constexpr std::array<WeaponRow, 6> kWeapons{{
    {&SaveGameManager::HasAssaultRifle, &SaveGameManager::EquipAssaultRifle, "AssaultRifle", "HasAssaultRifle",
     &WeaponManager::AssaultRifle, &WeaponManager::AssaultRifleBullet},
    {&SaveGameManager::HasPistol, &SaveGameManager::EquipPistol, "Pistol", "HasPistol", &WeaponManager::Pistol,
     &WeaponManager::PistolBullet},
    {&SaveGameManager::HasKatana, &SaveGameManager::EquipKatana, "Katana", "HasKatana", &WeaponManager::Katana,
     nullptr},
    {&SaveGameManager::HasShotGun, &SaveGameManager::EquipShotGun, "Shotgun", "HasShotGun", &WeaponManager::Shotgun,
     &WeaponManager::ShotgunBullet},
    {&SaveGameManager::HasSniperRifle, &SaveGameManager::EquipSniperRifle, "SniperRifle", "HasSniperRifle",
     &WeaponManager::SniperRifle, &WeaponManager::SniperRifleBullet},
    {&SaveGameManager::HasRocketLauncher, &SaveGameManager::EquipRocketLauncher, "RocketLauncher", "HasRocketLauncher",
     &WeaponManager::RocketLauncher, &WeaponManager::RocketLauncherBullet},
}};
// Must stay the katana's position in kWeapons: IsFirearm and the giving both rely on it, and so do
// the positions in kFirearmGiving.
constexpr size_t kKatanaRow = 2;
// The order of the giving: pistol, assault rifle, shotgun, sniper rifle, rocket launcher.
constexpr std::array<size_t, 5> kFirearmGiving{1, 0, 3, 4, 5};

bool IsFirearm(size_t row) {
    return row != kKatanaRow;
}

// Gives null when the world is absent, the number is out of range, the body is gone or it carries
// no inventory, so callers need a single test.
PlayerRig::Inventory* InventoryOf(int CharaNum) {
    const SystemManager* world = SystemManager::Instance();
    if (!world || CharaNum < 0 || static_cast<size_t>(CharaNum) >= world->ChangeCharacter.size()) return nullptr;
    engine::GameObject* body = world->ChangeCharacter[static_cast<size_t>(CharaNum)].get();
    return body ? body->GetComponent<PlayerRig::Inventory>() : nullptr;
}

// The weapon colours after a giving; a reflection asks the settings panel, which may be absent.
void SetWeaponColors(bool colour, bool panelOnly) {
    if (SystemSettingManager* panel = SystemSettingManager::Instance()) {
        panel->SetWeaponColorMaterial(colour);
    } else if (!panelOnly) {
        SystemSettingManager::ApplyWeaponColor(colour);
    }
}

}  // namespace

// Guards the indexing of the per-body arrays. The sign is tested before the cast, because -1 as a
// size_t would become a huge number.
bool SaveGameManager::ValidWeaponBody(int CharaNum, std::string_view operation) {
    if (CharaNum >= 0 && static_cast<size_t>(CharaNum) < kWeaponBodies) return true;
    engine::LogWarning("SaveGameManager.{}: body number {} is not a playable body (0 to 4); weapons unchanged",
                       operation, CharaNum);
    return false;
}

// Copies what the inventory holds into the record. Only the rows of weapons it finds are written;
// the other rows keep their former count and flag.
void SaveGameManager::CheckHasWeapon(const PlayerRig::Inventory* inv, int CharaNum) {
    if (!inv || !ValidWeaponBody(CharaNum, "CheckHasWeapon")) return;
    const auto n = static_cast<size_t>(CharaNum);
    std::vector<std::string> held;
    inv->GetAvailableItems(held);
    for (const std::string& type : held) {
        if (inv->GetItemCount(type) < 0) continue;
        for (size_t row = 0; row < kWeapons.size(); ++row) {
            const WeaponRow& w = kWeapons[row];
            // A firearm's count is the sum of both kinds of rounds, so 12 and 30 are recorded as
            // 42. The katana has no rounds and is recorded as 1.
            if (type.find(w.test) == std::string::npos) continue;
            (this->*w.found)[n] = true;
            (this->*w.count)[n] = IsFirearm(row) ? inv->GetRounds(type, false) + inv->GetRounds(type, true) : 1;
        }
    }
}

// Refreshes the record first, then stores all six counts, including the negative ones of weapons
// not owned. With a null inventory the refresh does nothing and the counts already in the record
// are stored.
void SaveGameManager::SaveHasWeapon(const PlayerRig::Inventory* inv, int CharaNum) {
    if (!ValidWeaponBody(CharaNum, "SaveHasWeapon")) return;
    CheckHasWeapon(inv, CharaNum);
    const std::string option = GetKeyOption(CharaNum);
    for (const WeaponRow& w : kWeapons)
        Store(std::string(w.key) + option, static_cast<int32_t>((this->*w.count)[static_cast<size_t>(CharaNum)]));
}

// Reads the counts from the store into the record, then gives the weapons to the body. A key that
// cannot be loaded leaves that weapon's count as it was.
void SaveGameManager::LoadHasWeapon(int CharaNum) {
    if (!ValidWeaponBody(CharaNum, "LoadHasWeapon")) return;
    const auto n = static_cast<size_t>(CharaNum);
    const std::string option = GetKeyOption(CharaNum);
    for (const WeaponRow& w : kWeapons) {
        const std::string key = std::string(w.key) + option;
        int32_t stored = 0;
        if (!StoredSetting::Load(key, stored)) continue;
        // -1 passes, as the mark of a weapon not owned; -2 or lower is refused and the count in
        // the record stays.
        if (stored < -1) {
            engine::LogWarning("SaveGameManager: \"{}\" holds {}, not a count; it is left out", key, stored);
            continue;
        }
        (this->*w.count)[n] = stored;
    }
    // The body is looked up after the counts are read, so the record is filled even when the body
    // is absent and a later WeaponReflect can use it.
    PlayerRig::Inventory* inv = InventoryOf(CharaNum);
    if (!inv) return;
    GiveWeapons(*inv, CharaNum);
    AfterGiving(*inv, CharaNum, false);
}

void SaveGameManager::WeaponReflectAfter(float) {
    // The string has to match the name of the method below, so rename the two together.
    Invoke("WeaponReflectInvoke", kReflectDelay);
}

// Takes the body number when the delay has passed, not when the call was scheduled, so a change of
// body in between is respected.
void SaveGameManager::WeaponReflectInvoke() {
    const SystemManager* world = SystemManager::Instance();
    if (world) WeaponReflect(world->m_CharaNum);
}

// Gives from the counts in memory and, unlike LoadHasWeapon, does not read the store, so weapons
// gained since the last save are included once they are in the record.
void SaveGameManager::WeaponReflect(int CharaNum) {
    if (!ValidWeaponBody(CharaNum, "WeaponReflect")) return;
    PlayerRig::Inventory* inv = InventoryOf(CharaNum);
    if (!inv) return;
    GiveWeapons(*inv, CharaNum);
    AfterGiving(*inv, CharaNum, true);
}

// The avatars handed over at the start of a loaded game get their stored weapons.
void SaveGameManager::WeaponStartInvoke() {
    for (int body = 0; body < kAvatarBodies; ++body)
        if (InventoryOf(body)) LoadHasWeapon(body);
    // Asked after the loop, when the stored counts of the bodies present are already in the
    // record.
    if (StudentManager* roster = StudentManager::Instance()) roster->WeaponShopCheck();
}

// Each weapon comes with its count as the amount (the weapon once, its magazine empty), then its
// ammunition with the same amount as unloaded rounds, so a count comes back whole.
void SaveGameManager::GiveWeapons(PlayerRig::Inventory& inv, int CharaNum) const {
    const WeaponManager* registry = WeaponManager::Instance();
    if (!registry) {
        engine::LogWarning("SaveGameManager: no weapon registry in the scene; the weapons are not given");
        return;
    }
    const auto n = static_cast<size_t>(CharaNum);
    for (size_t row : kFirearmGiving) {
        const WeaponRow& w = kWeapons[row];
        const int count = (this->*w.count)[n];
        // A count of 0 goes on: the body still gets the weapon, just without rounds. Only a
        // negative count is skipped.
        if (count < 0) continue;
        inv.PickupItem(registry->*w.item, count, false, true);
        // The ammunition pointer is used without a null test. That holds because kFirearmGiving
        // leaves out the katana, the one row where it is null.
        inv.PickupItem(registry->*w.ammunition, count, false, true);
    }
    const int katana = (this->*kWeapons[kKatanaRow].count)[n];
    if (katana >= 0) inv.PickupItem(registry->*kWeapons[kKatanaRow].item, katana, false, true);
}

// Reads the inventory back after the giving, so the record shows what the body really holds, then
// applies the weapon colour. With panelOnly set, nothing is coloured when the settings panel is
// absent.
void SaveGameManager::AfterGiving(PlayerRig::Inventory& inv, int CharaNum, bool panelOnly) {
    CheckHasWeapon(&inv, CharaNum);
    SetWeaponColors(WeaponColorChange, panelOnly);
}

// True as soon as one body owns one firearm, even an empty one with count 0. A katana alone does
// not make a customer.
bool SaveGameManager::CheckWeaponShop() const {
    for (size_t n = 0; n < kWeaponBodies; ++n)
        for (size_t row = 0; row < kWeapons.size(); ++row)
            if (IsFirearm(row) && (this->*kWeapons[row].count)[n] >= 0) return true;
    return false;
}

// Shows the hint about where to get weapons only while the roster's shop check is false and the
// player has an enabled inventory.
void SaveGameManager::MesWeaponHimawariInvoke() {
    StudentManager* roster = StudentManager::Instance();
    if (!roster || roster->WeaponShopCheck()) return;
    SystemManager* world = SystemManager::Instance();
    const engine::GameObject* player = world ? world->m_Character.get() : nullptr;
    const PlayerRig::Inventory* pickup = player ? player->GetComponent<PlayerRig::Inventory>() : nullptr;
    if (!pickup || !pickup->enabled()) return;
    Localize* texts = Localize::Instance();
    // The text is its own lookup key, so it can be shown as it stands when there is no Localize.
    const std::string_view key = "武器が必要なら【ひまわり組】に行こう！  [MENU]→[場所移動]";
    world->MessageAdd(texts ? texts->FindKey(key) : std::string(key));
    world->MessageTimePlus(kHintExtraSeconds);
}

// Matches weapons lying in the world to the body's record: one not owned is hidden, an owned
// firearm gets its count as the amount, and an owned katana is left alone. Nothing hidden here is
// shown again.
void SaveGameManager::HomeWeaponSet(const std::vector<engine::Ref<engine::GameObject>>& obj, int CharaNum) {
    if (!ValidWeaponBody(CharaNum, "HomeWeaponSet")) return;
    const auto n = static_cast<size_t>(CharaNum);
    for (const auto& ref : obj) {
        engine::GameObject* go = ref.get();
        PlayerRig::ItemPickup* pickup = go ? go->GetComponent<PlayerRig::ItemPickup>() : nullptr;
        if (!pickup || pickup->m_ItemList.empty()) continue;
        // Only the first entry of the item list decides which weapon the object stands for.
        const std::string& type = pickup->m_ItemList.front().m_ItemType;
        for (size_t row = 0; row < kWeapons.size(); ++row) {
            if (type.find(kWeapons[row].test) == std::string::npos) continue;
            const int count = (this->*kWeapons[row].count)[n];
            if (count < 0) {
                go->SetActive(false);
            } else if (IsFirearm(row)) {
                pickup->SetAmount(count);
            }
        }
    }
}

}  // namespace game
