#pragma once
// Save and load of the game: the queue of changed character records, the per-slot game settings, the
// unlocked playable characters, the day and the owned weapons, and the slot suffix of every per-slot
// key. A save runs over two frames (the "saving" message first) and writes everything in one store
// transaction, so a save cut short leaves the previous one whole. Loading runs once, when the world
// starts after the title's load button; the per-slot settings are restored on every world start.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/store/SaveStore.h"
#include "engine/store/StoreStatus.h"
#include "game/character/CharacterStatusRecord.h"
#include "game/character/ItemSubRecord.h"
#include "game/core/StoredSetting.h"

namespace game {

class CharacterStatus;
namespace PlayerRig {
class Inventory;
}

class SaveGameManager : public engine::Component {
    KV_COMPONENT(SaveGameManager, engine::Component)
public:
    static constexpr size_t kCharaCount = 6;
    static constexpr size_t kWeaponBodies = 5;
    static constexpr size_t kSlotCount = 2;
    static constexpr const char* kLowSpecModel = "SHARP SH-01H";
    static constexpr int kLowSpecMemoryMB = 2048;

    static void Reflect(engine::Reflector<SaveGameManager>& r);
    static SaveGameManager* Instance() { return instance.get(); }

    void Awake() override;
    // The world start: the look joystick, the load request, the load, the per-slot settings.
    void Start() override;
    void OnDestroy() override;

    // ---- Keys ----
    // "_Slot" and the slot number: the suffix of every per-slot key.
    std::string SlotStr() const { return SlotSuffix(Slot); }
    static std::string SlotSuffix(int slot) { return "_Slot" + std::to_string(slot); }
    // "_Chara" + the playable-character number + the slot suffix.
    std::string GetKeyOption(int Cnum) const { return "_Chara" + std::to_string(Cnum) + SlotStr(); }

    // ---- Save ----
    // Starts the save routine; TimeReturn sets the time scale back to 1 when it ends.
    bool Save(bool TimeReturn);
    engine::Routine SaveStart(bool TimeReturn);
    // Queues a record for every later save, once per character ID (ID -1 is never queued).
    void AddWaitSaveStatus(CharacterStatus* cst);
    // Writes one record and its item list at once.
    void SaveStatus(CharacterStatus* cstatus);
    void SaveSystem();
    void SaveGameStatus();
    void SaveUnlockChara();

    // ---- Load ----
    // Restores the records, the missions and the day.
    void Load();
    // Restores the per-slot settings and the unlocked characters.
    void LoadSystem();
    void LoadGameStatus();
    void LoadUnlockChara();
    // The stored record of a character, or none (absent, unreadable or holding impossible values).
    std::optional<CharacterStatusRecord> LoadStatus(int cID);
    // The stored item list of a character: empty when absent, none for ID -1.
    std::optional<std::vector<ItemSubRecord>> LoadStatusItems(int cID);

    // ---- The world scene's characters ----
    // The scene character that carries a stored ID, or null (also for IDs no character has).
    static engine::GameObject* FindCharacter(int id);
    // IDs whose scene character is a girl before its stored record is copied in.
    static bool IsGirlFirst(int id);

    // ---- Weapons owned per playable body (counts: -1 not owned, else the rounds; katana 1) ----
    // Reads the weapons and rounds the inventory holds into the body's counts and found flags.
    void CheckHasWeapon(const PlayerRig::Inventory* inv, int CharaNum);
    // CheckHasWeapon, then stores the body's six counts.
    void SaveHasWeapon(const PlayerRig::Inventory* inv, int CharaNum);
    // Reads the body's stored counts and gives the weapons to its inventory.
    void LoadHasWeapon(int CharaNum);
    // Gives the played body its weapons from the counts in memory 1 s later (the argument is not read).
    void WeaponReflectAfter(float f);
    void WeaponReflectInvoke();
    void WeaponReflect(int CharaNum);
    // True when any playable body owns a firearm (the katana does not count).
    bool CheckWeaponShop() const;
    // The hint to visit the weapon shop, unless a firearm is owned already.
    void MesWeaponHimawariInvoke();
    // Hides the weapon pickups of the list the body does not own, and sets the amounts of the others.
    void HomeWeaponSet(const std::vector<engine::Ref<engine::GameObject>>& obj, int CharaNum);
    // The hand-over of a loaded game's avatars, 1 s after the world starts: their stored weapons.
    void WeaponStartInvoke();

    // The device check: the listed model or at most kLowSpecMemoryMB of memory (logged).
    static bool CheckLowSpec();

    // ---- Writing through the save (every write of a save goes here) ----
    template <typename T>
    bool Store(std::string_view key, const T& value);
    // Test seam: the next save stops before writing this key, as a save cut off by a killed process.
    void AbortNextSaveAtKey(std::string key) { abortAtKey_ = std::move(key); }

    // ---- Fields ----
    std::array<bool, kCharaCount> Unlock_Chara{true, true, false, false, false, false};
    bool FriendlyFire = true;
    bool MidnightFog = true;
    float CameraSpeedX = 0.14f;
    float CameraSpeedY = 0.1f;
    bool EventNotice = true;
    bool CarInsult = true;
    bool WeaponColorChange = true;
    bool ZZZVisible = false;
    bool SkipAI = true;
    // Characters killed since the weekday began.
    static inline int KillCnt = 0;
    bool LoadFlag = false;
    std::array<bool, kSlotCount> Saved{false, false};
    int Slot = 0;
    // The device check's answer, taken when the component is created.
    bool isLowSpec = false;
    std::array<int, kWeaponBodies> HasAssaultRifle{}, HasPistol{}, HasKatana{}, HasShotGun{}, HasSniperRifle{},
        HasRocketLauncher{};
    std::array<bool, kWeaponBodies> EquipAssaultRifle{}, EquipPistol{}, EquipKatana{}, EquipShotGun{},
        EquipSniperRifle{}, EquipRocketLauncher{};
    // The save queue: live records in the order first queued; never emptied.
    std::vector<engine::Ref<CharacterStatus>> CStatusList;

    // ---- What the runner and the tests read ----
    int SaveCount = 0;          // saves asked for
    bool isSaving = false;      // a save routine runs
    int SavesCommitted = 0;     // saves that reached the store whole
    int SavesFailed = 0;        // saves that were rolled back
    std::string SystemMessage;  // the last system message shown by the save
    // The save state for a status line: "none" without a save service, "saving", or "N saved, M failed".
    static std::string StateText();

private:
    void WriteSave(bool TimeReturn);
    void Enqueue(CharacterStatus& cst);
    void QueuePlayableCharacters();
    void LoadCharacter(CharacterStatus& status, bool sexFirst);
    void ReplaceItems(CharacterStatus& status, const std::vector<ItemSubRecord>& stored);
    void SavePlayerWeapons();
    void ShowSystemMessage(const std::string& text, float seconds);
    void HideSystemMessage();
    bool WriteAllowed(std::string_view key);
    // A body number the weapon arrays can take; warns about any other.
    static bool ValidWeaponBody(int CharaNum, std::string_view operation);
    void GiveWeapons(PlayerRig::Inventory& inv, int CharaNum) const;
    void AfterGiving(PlayerRig::Inventory& inv, int CharaNum, bool panelOnly);

    std::vector<int> queuedIds_;  // the ID each queue entry had when queued
    std::string abortAtKey_;
    bool aborted_ = false;

    static inline engine::Ref<SaveGameManager> instance;
};

template <typename T>
bool SaveGameManager::Store(std::string_view key, const T& value) {
    if (!WriteAllowed(key)) return false;
    const engine::StoreStatus status = engine::SaveStore::Main().Save(key, value);
    if (status == engine::StoreStatus::Ok) return true;
    engine::LogError("SaveGameManager: \"{}\" could not be stored ({})", key, engine::StoreStatusName(status));
    return false;
}

}  // namespace game
