#include "game/charamake/CharaMakeManager.h"

#include <algorithm>
#include <initializer_list>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/SaveStore.h"
#include "game/core/SoundManager.h"

namespace game {

KV_REGISTER_COMPONENT(CharaMakeManager);

void CharaMakeManager::Reflect(engine::Reflector<CharaMakeManager>& r) {
    r.field("CharaNum", &CharaMakeManager::CharaNum);
    r.field("CanvasPlayMovieUnlock", &CharaMakeManager::CanvasPlayMovieUnlock);
    r.field("ClothNum", &CharaMakeManager::ClothNum);
    r.field("FaceNum", &CharaMakeManager::FaceNum);
    r.field("HairNum", &CharaMakeManager::HairNum);
    r.field("CharaName", &CharaMakeManager::CharaName);
    r.field("Built", &CharaMakeManager::Built);
    r.field("SettingClothNum", &CharaMakeManager::SettingClothNum);
    r.field("SettingFaceNum", &CharaMakeManager::SettingFaceNum);
    r.field("RigReady", &CharaMakeManager::RigReady);
    r.field("GlassesNum", &CharaMakeManager::GlassesNum);
    r.field("HairAcceNum", &CharaMakeManager::HairAcceNum);
    r.field("LockClothingBoy", &CharaMakeManager::LockClothingBoy);
    r.field("LockClothingGirl", &CharaMakeManager::LockClothingGirl);
    r.field("LockHairBoy", &CharaMakeManager::LockHairBoy);
    r.field("LockHairGirl", &CharaMakeManager::LockHairGirl);
    r.field("LockGlasses", &CharaMakeManager::LockGlasses);
    r.field("LockHairAcce", &CharaMakeManager::LockHairAcce);
    r.field("ClothModelsBoy", &CharaMakeManager::ClothModelsBoy);
    r.field("ClothModelsGirl", &CharaMakeManager::ClothModelsGirl);
    r.method("ChangeGender", &CharaMakeManager::ChangeGender);
    r.method("MakeRig_Ready", &CharaMakeManager::MakeRig_Ready);
    r.method("ChangeGlasses", &CharaMakeManager::ChangeGlasses);
    r.method("ChangeHairAcce", &CharaMakeManager::ChangeHairAcce);
    r.method("UnlockCloth", &CharaMakeManager::UnlockCloth);
    r.method("UnlockHair", &CharaMakeManager::UnlockHair);
    r.method("UnlockGlasses", &CharaMakeManager::UnlockGlasses);
    r.method("UnlockAcce", &CharaMakeManager::UnlockAcce);
    r.method("SaveUnlock", &CharaMakeManager::SaveUnlock);
}

namespace {

// The store keys of the six lock lists, which have no slot.
constexpr const char* kLockClothingBoy = "LockClothingBoy";
constexpr const char* kLockClothingGirl = "LockClothingGirl";
constexpr const char* kLockHairBoy = "LockHairBoy";
constexpr const char* kLockHairGirl = "LockHairGirl";
constexpr const char* kLockGlasses = "LockGlasses";
constexpr const char* kLockHairAcce = "LockHairAcce";

bool IsLocked(const std::vector<uint8_t>* locks, int num) {
    return locks && num >= 0 && static_cast<size_t>(num) < locks->size() && (*locks)[num] != 0;
}

bool Unlock(std::vector<uint8_t>* locks, int num) {
    if (!locks || num < 0 || static_cast<size_t>(num) >= locks->size()) return false;
    (*locks)[num] = 0;
    return true;
}

void StoreLocks(const char* key, const std::vector<uint8_t>& locks) {
    const std::vector<bool> bits(locks.begin(), locks.end());
    if (engine::SaveStore::Main().Save(key, bits) != engine::StoreStatus::Ok)
        engine::LogError("CharaMakeManager: the item locks \"{}\" could not be stored", key);
}

// A stored list clears the authored locks it covers; items added since keep their authored lock.
void RestoreLocks(const char* key, std::vector<uint8_t>& locks) {
    engine::SaveStore& store = engine::SaveStore::Main();
    if (!store.Exists(key)) return;
    std::vector<bool> stored;
    const engine::StoreStatus status = store.Load(key, stored);
    if (status != engine::StoreStatus::Ok) {
        engine::LogWarning("CharaMakeManager: the item locks \"{}\" cannot be read ({}); the authored locks stay", key,
                           engine::StoreStatusName(status));
        return;
    }
    const size_t n = std::min(stored.size(), locks.size());
    for (size_t i = 0; i < n; ++i) locks[i] = stored[i] ? 1 : 0;
}

}  // namespace

void CharaMakeManager::Awake() {
    instance = engine::Ref<CharaMakeManager>(this);
    engine::Engine::Get().DontDestroyOnLoad(gameObject());
    LoadUnlock();
    build(CharaNum < 0 || CharaNum >= kAvatars ? 0 : CharaNum);
}

std::string CharaMakeManager::KeyPrefix(int cnum) {
    return "CharaMake" + std::to_string(cnum) + "_";
}

bool CharaMakeManager::validAvatar(int cnum, const char* operation) const {
    if (cnum >= 0 && cnum < kAvatars) return true;
    engine::LogError("CharaMakeManager.{}: no avatar {}", operation, cnum);
    return false;
}

void CharaMakeManager::build(int cnum) {
    if (Built[cnum]) return;
    Built[cnum] = true;
    Load(cnum);
}

void CharaMakeManager::ChangeGender() {
    CharaNum = CharaNum >= 1 ? 0 : CharaNum + 1;
    build(CharaNum);
}

void CharaMakeManager::Save(int cnum) {
    if (!validAvatar(cnum, "Save")) return;
    engine::SaveStore& store = engine::SaveStore::Main();
    const std::string prefix = KeyPrefix(cnum);
    store.Save(prefix + "ClothNum", ClothNum[cnum]);
    store.Save(prefix + "FaceNum", FaceNum[cnum]);
    store.Save(prefix + "HairNum", HairNum[cnum]);
    store.Save(prefix + "CharaName", CharaName[cnum]);
    store.Save(prefix + "GlassesNum", GlassesNum[cnum]);
    store.Save(prefix + "HairAcceNum", HairAcceNum[cnum]);
    SaveUnlock();
}

void CharaMakeManager::Load(int cnum) {
    if (!validAvatar(cnum, "Load")) return;
    engine::SaveStore& store = engine::SaveStore::Main();
    const std::string prefix = KeyPrefix(cnum);
    // A missing or unreadable key keeps the default (the store reports the unreadable ones).
    auto read = [&](const char* field, auto& value) {
        const std::string key = prefix + field;
        if (store.Exists(key)) store.Load(key, value);
    };
    read("ClothNum", ClothNum[cnum]);
    read("FaceNum", FaceNum[cnum]);
    read("HairNum", HairNum[cnum]);
    read("CharaName", CharaName[cnum]);
    read("GlassesNum", GlassesNum[cnum]);
    read("HairAcceNum", HairAcceNum[cnum]);
}

void CharaMakeManager::Save() {
    SettingClothNum = ClothNum;
    SettingFaceNum = FaceNum;
}

void CharaMakeManager::MakeRig_Ready() {
    build(0);
    RigReady = true;
}

void CharaMakeManager::ChangeClothing(int num, bool) {
    if (validAvatar(CharaNum, "ChangeClothing") && num >= 0) ClothNum[CharaNum] = num;
}

void CharaMakeManager::ChangeHair(int num, bool) {
    if (validAvatar(CharaNum, "ChangeHair") && num >= 0) HairNum[CharaNum] = num;
}

void CharaMakeManager::ChangeGlasses(int num) {
    if (validAvatar(CharaNum, "ChangeGlasses") && num >= 0) GlassesNum[CharaNum] = num;
}

void CharaMakeManager::ChangeHairAcce(int num) {
    if (validAvatar(CharaNum, "ChangeHairAcce") && num >= 0) HairAcceNum[CharaNum] = num;
}

std::vector<uint8_t>* CharaMakeManager::ClothLocks() {
    if (CharaNum == 0) return &LockClothingBoy;
    return CharaNum == 1 ? &LockClothingGirl : nullptr;
}

std::vector<uint8_t>* CharaMakeManager::HairLocks() {
    if (CharaNum == 0) return &LockHairBoy;
    return CharaNum == 1 ? &LockHairGirl : nullptr;
}

bool CharaMakeManager::GetisLockCloth(int num) const {
    // Locks are read as the boy's for avatar 0 and the girl's for any other.
    return IsLocked(CharaNum == 0 ? &LockClothingBoy : &LockClothingGirl, num);
}

bool CharaMakeManager::GetisLockHair(int num) const {
    return IsLocked(CharaNum == 0 ? &LockHairBoy : &LockHairGirl, num);
}

bool CharaMakeManager::GetisLockGlasses(int num) const {
    return IsLocked(&LockGlasses, num);
}

bool CharaMakeManager::GetisLockAcce(int num) const {
    return IsLocked(&LockHairAcce, num);
}

void CharaMakeManager::UnlockCloth(int num) {
    if (Unlock(ClothLocks(), num)) SaveUnlock();
}

void CharaMakeManager::UnlockHair(int num) {
    if (Unlock(HairLocks(), num)) SaveUnlock();
}

void CharaMakeManager::UnlockGlasses(int num) {
    if (Unlock(&LockGlasses, num)) SaveUnlock();
}

void CharaMakeManager::UnlockAcce(int num) {
    if (Unlock(&LockHairAcce, num)) SaveUnlock();
}

void CharaMakeManager::SaveUnlock() {
    StoreLocks(kLockClothingBoy, LockClothingBoy);
    StoreLocks(kLockClothingGirl, LockClothingGirl);
    StoreLocks(kLockHairBoy, LockHairBoy);
    StoreLocks(kLockHairGirl, LockHairGirl);
    StoreLocks(kLockGlasses, LockGlasses);
    StoreLocks(kLockHairAcce, LockHairAcce);
}

void CharaMakeManager::LoadUnlock() {
    RestoreLocks(kLockClothingBoy, LockClothingBoy);
    RestoreLocks(kLockClothingGirl, LockClothingGirl);
    RestoreLocks(kLockHairBoy, LockHairBoy);
    RestoreLocks(kLockHairGirl, LockHairGirl);
    RestoreLocks(kLockGlasses, LockGlasses);
    RestoreLocks(kLockHairAcce, LockHairAcce);
}

bool CharaMakeManager::OutfitAllows(std::initializer_list<const char*> forbidding) {
    if (CharaNum < 0 || CharaNum >= kAvatars) return true;
    const std::vector<std::string>& models = CharaNum == 0 ? ClothModelsBoy : ClothModelsGirl;
    const int outfit = ClothNum[CharaNum];
    if (outfit < 0 || static_cast<size_t>(outfit) >= models.size()) return true;
    const std::string& model = models[outfit];
    for (const char* word : forbidding) {
        if (model.find(word) == std::string::npos) continue;
        if (SoundManager* sound = SoundManager::Instance()) sound->PlaySe("buis");
        engine::LogInfo("Can not equip");
        return false;
    }
    return true;
}

bool CharaMakeManager::CanChangeHairCloth() {
    return OutfitAllows({"sentai"});
}

bool CharaMakeManager::CanChangeGlassesCloth() {
    return OutfitAllows({"sentai"});
}

bool CharaMakeManager::CanChangeAcceCloth() {
    return OutfitAllows({"sentai", "enji"});
}

}  // namespace game
