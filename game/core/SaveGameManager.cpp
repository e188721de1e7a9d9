/*
 * Moves the game's state between the live scene objects and the save store, under keys that mostly
 * end in the slot suffix. Changed characters collect in a queue; a save adds the playable bodies
 * to it, writes each live record through Store and then either commits the lot or rolls it back. A
 * load runs the other way: it fills the playable bodies, finds the scene character for each stored
 * ID, and queues those characters again so that the next save still includes them. Awake has to
 * run before Start, because LoadSystem reads the device check's answer and the weapon counts must
 * already be marked as not owned.
 */
#include "game/core/SaveGameManager.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/host/Application.h"
#include "engine/host/SystemInfo.h"
#include "engine/store/StoreTransaction.h"
#include "game/character/CharacterStatus.h"
#include "game/character/ItemManager.h"
#include "game/character/ItemSub.h"
#include "game/character/MoneyActiveManager.h"
#include "game/character/rig/Health.h"
#include "game/character/rig/Inventory.h"
#include "game/core/LoadGameManager.h"
#include "game/core/Localize.h"
#include "game/core/PickupItemActiveManager.h"
#include "game/core/SettingManager.h"
#include "game/core/SystemManager.h"
#include "game/core/SystemSettingManager.h"
#include "game/npc/StudentManager.h"
#include "game/ui/CanvasGameSettingManager.h"
#include "game/ui/CanvasSystemMassageManager.h"
#include "game/world/TrophyManager.h"

namespace game {

KV_REGISTER_COMPONENT(SaveGameManager);

namespace {

constexpr int kStudentsPerClass = 16;
// Six classes of 16 make 96. FindCharacter compares against this before it calls Student, which
// keeps the block number inside Student's six-entry table.
constexpr int kLastStudentId = 96;
constexpr int kFirstKeptId = 100;  // stored IDs of playable characters 0 and 1 below this are skipped
// Longer than a save takes, so the message stays up until WriteSave replaces it with the finished
// one or hides it.
constexpr float kSavingMessageSeconds = 10;
constexpr float kSavedMessageSeconds = 1;
// Load leaves the shield alone at this maximum or below and raises it only for a larger one.
constexpr int kShieldDefault = 100;
constexpr float kWeaponHandOverDelay = 1;
constexpr float kWeaponHintDelay = 1;

// Without a Localize service the key itself is shown, so a message still has readable text.
std::string Text(std::string_view key) {
    Localize* texts = Localize::Instance();
    return texts ? texts->FindKey(key) : std::string(key);
}

// Null goes in and null comes out, so the result of a failed character lookup can be passed
// straight in; an object without a status gives null too.
CharacterStatus* StatusOf(const engine::GameObject* go) {
    return go ? go->GetComponent<CharacterStatus>() : nullptr;
}

// A list shorter than expected gives null instead of an out-of-range read, so a scene that lacks
// some characters still loads the others.
engine::GameObject* At(const std::vector<engine::Ref<engine::GameObject>>& list, size_t i) {
    return i < list.size() ? list[i].get() : nullptr;
}

engine::GameObject* PlayableBody(size_t i) {
    const SystemManager* world = SystemManager::Instance();
    return world ? At(world->ChangeCharacter, i) : nullptr;
}

// Roster by block of 16 IDs: 1-16 class 11, 17-32 class 12, ... 81-96 class 32.
engine::GameObject* Student(const StudentManager& roster, int id) {
    // The order here is the ID order: entry 0 serves IDs 1-16 and entry 5 serves 81-96. Swapping
    // two entries would load stored records into the wrong students.
    const std::vector<engine::Ref<engine::GameObject>>* classes[] = {&roster.Students1_1, &roster.Students1_2,
                                                                     &roster.Students2_1, &roster.Students2_2,
                                                                     &roster.Students3_1, &roster.Students3_2};
    // IDs start at 1, hence the subtraction. ID 16 gives 15 / 16 = block 0, index 15; ID 17 gives
    // 16 / 16 = block 1, index 0. Dividing the plain ID would push 16 into the second class.
    const int block = (id - 1) / kStudentsPerClass;
    return At(*classes[block], static_cast<size_t>(id - 1 - kStudentsPerClass * block));
}

// A fixed table from stored ID to a roster field or list position. The positions do not follow the
// IDs (128 is Clerks 12, 149 is Clerks 8), so reordering MobOthers, Clerks or Polices in the scene
// changes which character receives a stored record. An ID without a case gives null, which Load
// logs and skips.
engine::GameObject* NamedCharacter(const StudentManager& r, int id) {
    switch (id) {
        case 101:
            return At(r.MobOthers, 3);
        case 105:
            return At(r.MobOthers, 4);
        case 111:
            return r.Teacher_Kyoto.get();
        case 112:
            return r.Teacher_Kokugo.get();
        case 113:
            return r.Teacher_Eigo.get();
        case 114:
            return r.Teacher_Sugaku.get();
        case 115:
            return r.Teacher_Rika.get();
        case 116:
            return r.Teacher_Kateika.get();
        case 118:
            return r.Teacher_PC.get();
        case 119:
            return r.Teacher_Ongaku.get();
        case 120:
            return r.Teacher_TaiikuMan1.get();
        case 122:
            return r.Teacher_TaiikuWoMan1.get();
        case 124:
            return r.Teacher_Kokugo2.get();
        case 127:
            return At(r.MobOthers, 6);
        case 128:
            return At(r.Clerks, 12);
        case 130:
            return At(r.MobOthers, 0);
        case 131:
            return At(r.MobOthers, 1);
        case 134:
            return At(r.Clerks, 11);
        case 135:
            return At(r.Polices, 0);
        case 136:
            return At(r.Polices, 1);
        case 138:
            return At(r.Clerks, 3);
        case 140:
            return At(r.MobOthers, 5);
        case 141:
            return At(r.Clerks, 7);
        case 142:
            return At(r.Clerks, 9);
        case 143:
            return At(r.Clerks, 6);
        case 145:
            return At(r.Clerks, 2);
        case 146:
            return At(r.Clerks, 0);
        case 147:
            return At(r.Clerks, 1);
        case 148:
            return At(r.Clerks, 5);
        case 149:
            return At(r.Clerks, 8);
        default:
            return nullptr;
    }
}

}  // namespace

// The strings that Start passes to Invoke are method names registered here, so renaming one of
// those methods means changing both places.
void SaveGameManager::Reflect(engine::Reflector<SaveGameManager>& r) {
    r.field("Unlock_Chara", &SaveGameManager::Unlock_Chara)
        .field("FriendlyFire", &SaveGameManager::FriendlyFire)
        .field("MidnightFog", &SaveGameManager::MidnightFog)
        .field("CameraSpeedX", &SaveGameManager::CameraSpeedX)
        .field("CameraSpeedY", &SaveGameManager::CameraSpeedY)
        .field("EventNotice", &SaveGameManager::EventNotice)
        .field("CarInsult", &SaveGameManager::CarInsult)
        .field("WeaponColorChange", &SaveGameManager::WeaponColorChange)
        .field("ZZZVisible", &SaveGameManager::ZZZVisible)
        .field("SkipAI", &SaveGameManager::SkipAI)
        .field("LoadFlag", &SaveGameManager::LoadFlag)
        .field("Saved", &SaveGameManager::Saved)
        .field("Slot", &SaveGameManager::Slot)
        .field("isLowSpec", &SaveGameManager::isLowSpec)
        .field("HasAssaultRifle", &SaveGameManager::HasAssaultRifle)
        .field("HasPistol", &SaveGameManager::HasPistol)
        .field("HasKatana", &SaveGameManager::HasKatana)
        .field("HasShotGun", &SaveGameManager::HasShotGun)
        .field("HasSniperRifle", &SaveGameManager::HasSniperRifle)
        .field("HasRocketLauncher", &SaveGameManager::HasRocketLauncher)
        .field("EquipAssaultRifle", &SaveGameManager::EquipAssaultRifle)
        .field("EquipPistol", &SaveGameManager::EquipPistol)
        .field("EquipKatana", &SaveGameManager::EquipKatana)
        .field("EquipShotGun", &SaveGameManager::EquipShotGun)
        .field("EquipSniperRifle", &SaveGameManager::EquipSniperRifle)
        .field("EquipRocketLauncher", &SaveGameManager::EquipRocketLauncher)
        .field("CStatusList", &SaveGameManager::CStatusList)
        .field("SaveCount", &SaveGameManager::SaveCount)
        .field("isSaving", &SaveGameManager::isSaving)
        .field("SavesCommitted", &SaveGameManager::SavesCommitted)
        .field("SavesFailed", &SaveGameManager::SavesFailed)
        .field("SystemMessage", &SaveGameManager::SystemMessage)
        .method("Save", &SaveGameManager::Save)
        .method("Load", &SaveGameManager::Load)
        .method("LoadSystem", &SaveGameManager::LoadSystem)
        .method("SaveSystem", &SaveGameManager::SaveSystem)
        .method("SaveGameStatus", &SaveGameManager::SaveGameStatus)
        .method("LoadGameStatus", &SaveGameManager::LoadGameStatus)
        .method("SaveUnlockChara", &SaveGameManager::SaveUnlockChara)
        .method("LoadUnlockChara", &SaveGameManager::LoadUnlockChara)
        .method("WeaponReflectAfter", &SaveGameManager::WeaponReflectAfter)
        .method("WeaponReflectInvoke", &SaveGameManager::WeaponReflectInvoke)
        .method("WeaponReflect", &SaveGameManager::WeaponReflect)
        .method("LoadHasWeapon", &SaveGameManager::LoadHasWeapon)
        .method("MesWeaponHimawariInvoke", &SaveGameManager::MesWeaponHimawariInvoke)
        .method("WeaponStartInvoke", &SaveGameManager::WeaponStartInvoke);
}

// ---- Creation and world start ----

void SaveGameManager::Awake() {
    // Set before anything else, so that other components can reach the service through Instance
    // from here on.
    instance = engine::Ref<SaveGameManager>(this);
    // The arrays start out as zeros, and zero would mean a weapon that is owned but has no rounds;
    // -1 marks it as not owned.
    for (auto* has : {&HasAssaultRifle, &HasPistol, &HasKatana, &HasShotGun, &HasSniperRifle, &HasRocketLauncher})
        has->fill(-1);
    for (auto* equip :
         {&EquipAssaultRifle, &EquipPistol, &EquipKatana, &EquipShotGun, &EquipSniperRifle, &EquipRocketLauncher})
        equip->fill(false);
    isLowSpec = CheckLowSpec();
}

void SaveGameManager::Start() {
    const SettingManager* settings = SettingManager::Instance();
    // This comes before LoadSystem, which applies the joystick flag once more after reading the
    // slot's stored value, so a stored choice wins over this one.
    if (settings && settings->JoystickSetFlag && settings->JoystickON) {
        if (SystemManager* world = SystemManager::Instance()) world->Touch_LookJoySickONOFF(true);
    }
    // A world started without the title (a test scene, the runner's --scene) has no load request.
    const LoadGameManager* request = engine::Engine::Get().FindObjectOfType<LoadGameManager>();
    // A missing request object counts as no load, so the world starts with its own characters and
    // day.
    LoadFlag = request && request->LoadFlag;
    if (LoadFlag) Load();
    // Runs with or without a load request: the per-slot settings belong to the slot and not to the
    // loaded game.
    LoadSystem();
    // The weapons come back as the bodies are handed over: a loaded game's stored ones, else the
    // played body's in memory.
    if (LoadFlag) {
        Invoke("WeaponStartInvoke", kWeaponHandOverDelay);
    } else {
        WeaponReflectAfter(kWeaponHandOverDelay);
    }
    if (engine::Application::platform() != "iPhone") Invoke("MesWeaponHimawariInvoke", kWeaponHintDelay);
    SkipAI = true;
}

void SaveGameManager::OnDestroy() {
    // Only the current holder clears the pointer. If a second manager has awoken since, destroying
    // the older one must not take the newer one away.
    if (instance.get() == this) instance = nullptr;
}

// Either test is enough. The memory limit is inclusive: 2048 MB counts as low and 2049 does not,
// while a reported 0 leaves the decision to the model name.
bool SaveGameManager::CheckLowSpec() {
    const std::string model = engine::SystemInfo::deviceModel();
    const int memory = engine::SystemInfo::systemMemorySize();
    engine::LogInfo("deviceModel={} TotalMemory={}", model, memory);
    // A device that reports no memory says nothing about its size.
    return model == kLowSpecModel || (memory > 0 && memory <= kLowSpecMemoryMB);
}

// ---- The save queue ----

void SaveGameManager::AddWaitSaveStatus(CharacterStatus* cst) {
    if (!cst || cst->ID == -1) return;
    // CStatusList is public, so it can change without queuedIds_. Entries added that way get -1,
    // which matches no character here because an ID of -1 has already been turned away.
    if (queuedIds_.size() != CStatusList.size()) queuedIds_.resize(CStatusList.size(), -1);
    for (size_t i = 0; i < CStatusList.size(); ++i) {
        // The comparison uses the remembered ID because a destroyed record can no longer be asked
        // for its own.
        if (queuedIds_[i] != cst->ID) continue;
        // The character's record is queued already, unless that record was destroyed with its object.
        if (CStatusList[i].get()) return;
        // Both lists lose the same position, which keeps their indexes paired. The replacement is
        // then appended, so it moves to the end of the save order.
        CStatusList.erase(CStatusList.begin() + static_cast<std::ptrdiff_t>(i));
        queuedIds_.erase(queuedIds_.begin() + static_cast<std::ptrdiff_t>(i));
        break;
    }
    Enqueue(*cst);
}

// Appends without looking for a duplicate; callers that might queue an ID twice go through
// AddWaitSaveStatus. The two lists grow together, so index i means the same character in both.
void SaveGameManager::Enqueue(CharacterStatus& cst) {
    if (queuedIds_.size() != CStatusList.size()) queuedIds_.resize(CStatusList.size(), -1);
    CStatusList.emplace_back(&cst);
    queuedIds_.push_back(cst.ID);
}

// ---- Save ----

bool SaveGameManager::Save(bool TimeReturn) {
    // Counted when asked for, before the routine runs, so a caller can tell a request that was
    // taken up from one that never arrived.
    ++SaveCount;
    StartCoroutine(SaveStart(TimeReturn));
    // True means the routine was started, not that the data was stored; SavesCommitted and
    // SavesFailed tell the outcome.
    return true;
}

engine::Routine SaveGameManager::SaveStart(bool TimeReturn) {
    // Stays set until WriteSave has returned, because WriteAllowed honours the abort key only
    // while a save is running.
    isSaving = true;
    ShowSystemMessage(Text("セーブ中"), kSavingMessageSeconds);
    // WriteSave does all its work in one go. Waiting a frame first lets the saving message appear
    // before that work holds up the game.
    co_await engine::NextFrame{};
    WriteSave(TimeReturn);
    isSaving = false;
}

// Runs at every save, so the playable bodies are written even if nothing queued them.
// AddWaitSaveStatus keeps the repeats from adding second entries, and bodies the scene lacks are
// passed over.
void SaveGameManager::QueuePlayableCharacters() {
    for (size_t i = 0; i < 5; ++i) {
        CharacterStatus* status = StatusOf(PlayableBody(i));
        if (status) AddWaitSaveStatus(status);
    }
}

void SaveGameManager::WriteSave(bool TimeReturn) {
    aborted_ = false;
    // The store can roll back its own keys but not this array in memory, so the old flags are kept
    // for the failure branch.
    const std::array<bool, kSlotCount> savedBefore = Saved;
    // Opened before the first Store call, since writes made ahead of it would not be undone by the
    // rollback.
    engine::StoreTransaction tx(engine::SaveStore::Main());
    // An out-of-range slot leaves both flags as they are and avoids a write past the array.
    if (Slot >= 0 && static_cast<size_t>(Slot) < kSlotCount) Saved[static_cast<size_t>(Slot)] = true;
    QueuePlayableCharacters();
    std::vector<int> ids;
    ids.reserve(CStatusList.size());
    for (const engine::Ref<CharacterStatus>& entry : CStatusList) {
        CharacterStatus* status = entry.get();
        // A record destroyed with its object is left out of the ID list as well, so Load is not
        // sent looking for it through this save.
        if (!status) continue;
        SaveStatus(status);
        ids.push_back(status->ID);
    }
    Store("Saved", Saved);
    // Load walks this list to find whom to restore. A character missing from it is not restored by
    // that walk, even if its record is in the store.
    Store("SavedStatus" + SlotStr(), ids);
    if (PickupItemActiveManager* pickups = PickupItemActiveManager::Instance()) pickups->Save();
    if (MoneyActiveManager* money = MoneyActiveManager::Instance()) money->Save();
    if (TrophyManager* missions = TrophyManager::Instance()) missions->Save();
    SavePlayerWeapons();
    SaveSystem();
    SaveGameStatus();
    // The order matters: once the save has been stopped, Commit is not even tried and the rollback
    // below discards what was written so far.
    const bool whole = !aborted_ && tx.Commit();
    if (!whole) tx.Rollback();
    // Cleared whatever the outcome, even if the key never came up, so a requested stop affects one
    // save at most.
    abortAtKey_.clear();
    if (whole) {
        ++SavesCommitted;
        ShowSystemMessage(Text("セーブ完了"), kSavedMessageSeconds);
    } else {
        ++SavesFailed;
        // Puts the slot flag back. Otherwise a first save that failed would leave the slot marked
        // as used in memory with nothing stored behind it.
        Saved = savedBefore;
        engine::LogError("SaveGameManager: the save did not reach the store; the previous save is kept");
        HideSystemMessage();
    }
    // Done after success and failure alike, so a game paused for the save does not stay frozen
    // when the store refuses it.
    if (TimeReturn) engine::Time::setTimeScale(1);
}

bool SaveGameManager::WriteAllowed(std::string_view key) {
    // After the stop, later keys are refused as well, as if the process had ended at that point.
    if (aborted_) return false;
    // The match is on the whole key, suffix included. With "day_Slot0" in slot 0, the records,
    // settings and unlocks are written first, the day is refused, and WriteSave then rolls
    // everything back.
    if (!isSaving || abortAtKey_.empty() || key != abortAtKey_) return true;
    aborted_ = true;
    engine::LogWarning("SaveGameManager: the save stops before \"{}\"", key);
    return false;
}

// Only the played body's weapons are written; a body that is none of the playable ones writes none.
void SaveGameManager::SavePlayerWeapons() {
    SystemManager* world = SystemManager::Instance();
    engine::GameObject* player = world ? world->m_Character.get() : nullptr;
    if (!player) return;
    const int body = world->GetPlayerNum(player);
    // Valid bodies are 0 to 4, the indexes of the weapon arrays.
    if (body < 0 || static_cast<size_t>(body) >= kWeaponBodies) return;
    SaveHasWeapon(player->GetComponent<PlayerRig::Inventory>(), body);
}

void SaveGameManager::SaveStatus(CharacterStatus* cstatus) {
    if (!cstatus) return;
    if (cstatus->ID == -1) {
        engine::LogError("ID=-1 キーの判別ができなくなるからセーブしません");
        return;
    }
    // ID 17 in slot 1 gives "17_Slot1", so the two keys are "CharacterStatus17_Slot1" and
    // "CharacterStatus_items17_Slot1". LoadStatus and LoadStatusItems build the same strings and
    // must change together with this.
    const std::string id = std::to_string(cstatus->ID) + SlotStr();
    Store("CharacterStatus" + id, CharacterStatusRecord::From(*cstatus));
    std::vector<ItemSubRecord> items;
    items.reserve(cstatus->items.size());
    // References whose item has been destroyed are skipped, so the stored list can be shorter than
    // the live one.
    for (const engine::Ref<ItemSub>& item : cstatus->items)
        if (const ItemSub* i = item.get()) items.push_back(ItemSubRecord::From(*i));
    Store("CharacterStatus_items" + id, items);
}

void SaveGameManager::SaveSystem() {
    if (SystemManager* world = SystemManager::Instance()) {
        const std::string slot = SlotStr();
        Store("DisplayDistance" + slot, SystemManager::DisplayDistance);
        const StudentManager* roster = StudentManager::Instance();
        // Without a roster there is no level to write, and the value stored earlier under this key
        // is left alone.
        if (roster) Store("NumberOfStudents" + slot, roster->NumberOfStudents);
        Store("Touch_LookJoyStickON" + slot, world->Touch_LookJoyStickON);
        Store("CameraSpeedX" + slot, CameraSpeedX);
        Store("CameraSpeedY" + slot, CameraSpeedY);
        Store("FriendlyFire" + slot, FriendlyFire);
        Store("EventNotice" + slot, EventNotice);
        Store("WeaponColorChange" + slot, WeaponColorChange);
        Store("ZZZVisible" + slot, ZZZVisible);
        Store("CarInsult" + slot, CarInsult);
    }
    // Outside the world check, because the unlocks are held by this component and can be saved
    // without a world.
    SaveUnlockChara();
}

void SaveGameManager::SaveGameStatus() {
    if (const SystemManager* world = SystemManager::Instance()) Store("day" + SlotStr(), world->day);
}

void SaveGameManager::SaveUnlockChara() {
    Store("Unlock_Chara" + SlotStr(), Unlock_Chara);
}

// ---- Load ----

void SaveGameManager::Load() {
    // One read transaction: the store answers every key from the same state, and faster.
    engine::StoreTransaction tx(engine::SaveStore::Main());
    // This key has no slot suffix: one array holds the used flag of both slots.
    StoredSetting::Load("Saved", Saved);
    // The playable characters first; their shield follows a raised maximum.
    int p0 = -1, p1 = -1;
    const SystemManager* world = SystemManager::Instance();
    const size_t bodies = world ? world->ChangeCharacter.size() : 0;
    for (size_t i = 0; i < bodies; ++i) {
        CharacterStatus* status = StatusOf(PlayableBody(i));
        if (!status) continue;
        // The IDs of bodies 0 and 1 are remembered so that the stored list below does not load
        // them a second time.
        if (i == 0) p0 = status->ID;
        if (i == 1) p1 = status->ID;
        LoadCharacter(*status, false);
        // Tested after LoadCharacter so that the loaded maximum counts. With 150, both the maximum
        // and the current shield become 150; with 100, the Health component is not touched.
        if (status->SieldMax <= kShieldDefault) continue;
        if (auto* health = status->gameObject().GetComponent<PlayerRig::Health>()) {
            health->m_MaxShield = static_cast<float>(status->SieldMax);
            health->SetShieldAmount(static_cast<float>(status->SieldMax));
        }
    }
    // The queue holds one record per character ID, so a longer list cannot come from a save.
    std::vector<int> ids;
    StoredSetting::LoadValid("SavedStatus" + SlotStr(), ids, [](const std::vector<int>& v) {
        return v.size() <= static_cast<size_t>(CharacterStatus::kMaxCharacter);
    });
    for (int id : ids) {
        // If body 0 has ID 17, a stored 17 is skipped because it was loaded above. Skipped
        // characters are not queued here either; QueuePlayableCharacters adds them at the next
        // save.
        if (id < kFirstKeptId && (id == p0 || id == p1)) continue;
        CharacterStatus* status = StatusOf(FindCharacter(id));
        if (!status) {
            engine::LogWarning("SaveGameManager Load Status該当がありません ID={}", id);
            continue;
        }
        LoadCharacter(*status, IsGirlFirst(id));
        // Needed for the next save: it writes only queued characters and replaces the ID list, so
        // a restored character left out here would be missing from the following load.
        Enqueue(*status);
    }
    if (TrophyManager* missions = TrophyManager::Instance()) missions->Load();
    LoadGameStatus();
    tx.Commit();
}

// The record and the item list are handled separately, so a missing or rejected record does not
// keep the items from loading. The ID is read once at the start, and both keys are built from that
// same value.
void SaveGameManager::LoadCharacter(CharacterStatus& status, bool sexFirst) {
    // Set ahead of the record, so Sex stays 1 when there is no usable record to copy in.
    if (sexFirst) status.Sex = 1;
    const int id = status.ID;
    if (std::optional<CharacterStatusRecord> record = LoadStatus(id)) {
        if (!status.LoadRecord(*record))
            engine::LogError("SaveGameManager: the stored record of ID {} does not fit its character; kept", id);
    }
    if (std::optional<std::vector<ItemSubRecord>> items = LoadStatusItems(id)) ReplaceItems(status, *items);
}

std::optional<CharacterStatusRecord> SaveGameManager::LoadStatus(int cID) {
    if (cID == -1) {
        engine::LogError("ID=-1 はセーブしてません");
        return std::nullopt;
    }
    // Read into a local copy and checked there, so a bad record is turned down before it touches
    // the live character.
    CharacterStatusRecord record;
    const std::string key = "CharacterStatus" + std::to_string(cID) + SlotStr();
    if (!StoredSetting::Load(key, record)) return std::nullopt;
    std::string reason;
    if (!record.IsValid(&reason)) {
        engine::LogError("SaveGameManager: \"{}\" holds {}; the character keeps its own values", key, reason);
        return std::nullopt;
    }
    return record;
}

std::optional<std::vector<ItemSubRecord>> SaveGameManager::LoadStatusItems(int cID) {
    if (cID == -1) {
        engine::LogError("ID=-1 はセーブしてません");
        return std::nullopt;
    }
    std::vector<ItemSubRecord> items;
    const std::string key = "CharacterStatus_items" + std::to_string(cID) + SlotStr();
    // An empty list is not the same as none here: LoadCharacter passes it to ReplaceItems, which
    // leaves the character with no items. Only ID -1 returns none and keeps the current ones.
    if (!StoredSetting::Load(key, items)) return std::vector<ItemSubRecord>{};
    // One bad item is dropped alone; the rest of the inventory loads.
    std::vector<ItemSubRecord> usable;
    usable.reserve(std::min(items.size(), CharacterStatus::kMaxItems));
    std::string reason;
    for (size_t i = 0; i < items.size(); ++i) {
        // The limit counts accepted items, not stored ones. If the list is one over the limit and
        // an earlier item was rejected, the last item still fits.
        if (usable.size() == CharacterStatus::kMaxItems) {
            engine::LogError(
                "SaveGameManager: \"{}\" holds {} items, more than a character carries ({}); the rest "
                "are dropped",
                key, items.size(), CharacterStatus::kMaxItems);
            break;
        }
        if (items[i].IsValid(&reason)) {
            usable.push_back(std::move(items[i]));
            continue;
        }
        engine::LogError("SaveGameManager: \"{}\" item {} holds {}; that item is dropped", key, i, reason);
    }
    return usable;
}

void SaveGameManager::ReplaceItems(CharacterStatus& status, const std::vector<ItemSubRecord>& stored) {
    const ItemManager* registry = ItemManager::Instance();
    engine::Engine& e = engine::Engine::Get();
    std::vector<engine::Ref<ItemSub>> items;
    items.reserve(stored.size());
    for (const ItemSubRecord& record : stored) {
        // A known item takes its prototype's object; the stored amount and values are the player's.
        const ItemSub* prototype = registry ? registry->FindTemplate(record.Name) : nullptr;
        engine::GameObject* go = prototype ? e.Instantiate(prototype->gameObject(), &status.gameObject())
                                           : e.CreateGameObject(record.Name, status.gameObject().scene());
        // Only the plain object needs this; the clone was given the character when it was
        // instantiated. The clean-up on a later load recognises a character's own items by this
        // parent.
        if (!prototype) go->transform().SetParent(&status.transform(), false);
        go->SetActive(false);
        ItemSub* item = go->GetComponent<ItemSub>();
        // A clone brings the ItemSub of its prototype, while an object made from just a name has
        // none yet.
        if (!item) item = go->AddComponent<ItemSub>();
        // Applied last, so the stored values replace those that came with the prototype.
        record.ApplyTo(*item);
        items.emplace_back(item);
    }
    // The clones the character held before are its own children; they go with the list they were in.
    for (const engine::Ref<ItemSub>& old : status.items) {
        ItemSub* item = old.get();
        // An item that sits elsewhere in the scene only leaves the list; its object is kept, since
        // it does not belong to this character.
        if (item && item->transform().parent() == &status.transform()) engine::Destroy(&item->gameObject());
    }
    status.items = std::move(items);
}

void SaveGameManager::LoadGameStatus() {
    SystemManager* world = SystemManager::Instance();
    if (!world) return;
    int day = 0;
    // The day reaches the world only after the range check, from 0 to kMaxDay inclusive; otherwise
    // the world keeps its current day.
    if (StoredSetting::LoadValid("day" + SlotStr(), day, [](int d) { return d >= 0 && d <= SystemManager::kMaxDay; }))
        world->RestoreDay(day);
}

void SaveGameManager::LoadSystem() {
    if (SystemManager* world = SystemManager::Instance()) {
        const std::string slot = SlotStr();
        SystemSettingManager* panel = SystemSettingManager::Instance();
        StudentManager* roster = StudentManager::Instance();
        // Low defaults go in first so that a stored choice can replace them. With nothing stored
        // the distance is 100; with a stored 500 it becomes 500, even on a low-spec device.
        if (isLowSpec) {
            SystemManager::DisplayDistance = 100;
            if (roster) roster->NumberOfStudents = StudentManager::HowMany::VeryLittle;
        }
        // Both ends are excluded, and a NaN fails the comparisons too, so neither reaches the far
        // clip.
        StoredSetting::LoadValid("DisplayDistance" + slot, SystemManager::DisplayDistance,
                                 [](float d) { return d > 0 && d < 100000; });
        if (roster)
            StoredSetting::LoadValid("NumberOfStudents" + slot, roster->NumberOfStudents, StudentManager::IsLevel);
        // The panel is told even when nothing was stored, so it shows the value really in use.
        if (panel) panel->SetFarClip(SystemManager::DisplayDistance);

        StoredSetting::Load("Touch_LookJoyStickON" + slot, world->Touch_LookJoyStickON);
        world->Touch_LookJoySickONOFF(world->Touch_LookJoyStickON);
        if (panel) panel->SetLookJoyStick(world->Touch_LookJoyStickON);

        // Zero is allowed and 100 is not. Both axes share this range.
        const auto speed = [](float s) { return s >= 0 && s < 100; };
        StoredSetting::LoadValid("CameraSpeedX" + slot, CameraSpeedX, speed);
        // The stored look speeds reach the look axes too, not only the panel's text.
        if (StoredSetting::LoadValid("CameraSpeedY" + slot, CameraSpeedY, speed))
            world->CameraSpeedSet(CameraSpeedX, CameraSpeedY);

        StoredSetting::Load("FriendlyFire" + slot, FriendlyFire);
        if (panel) panel->SetFriendlyFire(FriendlyFire);
        StoredSetting::Load("EventNotice" + slot, EventNotice);
        if (panel) panel->SetEventNotice(EventNotice);

        StoredSetting::Load("WeaponColorChange" + slot, WeaponColorChange);
        // Must follow the read above: on these platforms the setting is on, whatever the slot
        // holds.
        if (engine::Application::platform() != "iPhone") WeaponColorChange = true;
        if (panel) panel->SetWeaponColoToggle(WeaponColorChange);

        StoredSetting::Load("CarInsult" + slot, CarInsult);
        if (CanvasGameSettingManager* menu = CanvasGameSettingManager::Instance()) menu->UnlockRedraw();
    }
    // Runs without a world too, matching SaveSystem.
    LoadUnlockChara();
}

void SaveGameManager::LoadUnlockChara() {
    StoredSetting::Load("Unlock_Chara" + SlotStr(), Unlock_Chara);
}

// ---- The world scene's characters ----

engine::GameObject* SaveGameManager::FindCharacter(int id) {
    // These two IDs belong to playable bodies, which come from SystemManager, so they are answered
    // before the roster is needed and work without one.
    if (id == 100) return PlayableBody(2);
    if (id == 144) return PlayableBody(4);
    const StudentManager* roster = StudentManager::Instance();
    if (!roster) return nullptr;
    if (id >= 1 && id <= kLastStudentId) return Student(*roster, id);
    return NamedCharacter(*roster, id);
}

// LoadCharacter receives the answer for characters from the stored list; the playable bodies are
// loaded without it.
bool SaveGameManager::IsGirlFirst(int id) {
    return id == 113 || id == 114 || id == 119 || id == 131;
}

// ---- Messages ----

void SaveGameManager::ShowSystemMessage(const std::string& text, float seconds) {
    // Kept even when no panel exists, so the last message can be read in a scene without one.
    SystemMessage = text;
    // The panel hides on real time, so also while the game stands still for the save.
    if (CanvasSystemMassageManager* panel = CanvasSystemMassageManager::Instance()) panel->Show(text, seconds);
}

// Hides only the panel. SystemMessage keeps its text, so after a failed save it still holds the
// saving message.
void SaveGameManager::HideSystemMessage() {
    if (CanvasSystemMassageManager* panel = CanvasSystemMassageManager::Instance()) panel->Hide();
}

std::string SaveGameManager::StateText() {
    const SaveGameManager* save = Instance();
    if (!save) return "none";
    // Checked before the counts, which change only at the end of a save. Afterwards two good saves
    // and one bad one read "2 saved, 1 failed".
    if (save->isSaving) return "saving";
    return std::to_string(save->SavesCommitted) + " saved, " + std::to_string(save->SavesFailed) + " failed";
}

}  // namespace game
