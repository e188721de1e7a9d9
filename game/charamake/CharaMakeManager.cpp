#include "game/charamake/CharaMakeManager.h"

#include "engine/core/Engine.h"
#include "engine/store/SaveStore.h"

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
    r.method("ChangeGender", &CharaMakeManager::ChangeGender);
    r.method("MakeRig_Ready", &CharaMakeManager::MakeRig_Ready);
}

void CharaMakeManager::Awake() {
    instance = engine::Ref<CharaMakeManager>(this);
    engine::Engine::Get().DontDestroyOnLoad(gameObject());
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
}

void CharaMakeManager::Save() {
    SettingClothNum = ClothNum;
    SettingFaceNum = FaceNum;
}

void CharaMakeManager::MakeRig_Ready() {
    build(0);
    RigReady = true;
}

}  // namespace game
