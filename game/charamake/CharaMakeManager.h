#pragma once
// The character maker: the two made avatars (0 the boy, 1 the girl) and their stored choices.
// The maker's own work (bodies, part lists, screens) completes this; what stands here is what the
// start-up chain needs: which avatar is edited, storing and reloading the choices, and the hand-over
// before the world loads.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class CharaMakeManager : public engine::Component {
    KV_COMPONENT(CharaMakeManager, engine::Component)
public:
    static constexpr int kAvatars = 2;

    static void Reflect(engine::Reflector<CharaMakeManager>& r);
    static CharaMakeManager* Instance() { return instance.get(); }

    // Sets the instance and keeps the maker across scene loads.
    void Awake() override;

    // Switches to the other avatar, building it from its stored choices the first time.
    void ChangeGender();
    // Stores every choice of avatar cnum.
    void Save(int cnum);
    // Hands both avatars' clothing and face numbers on to the game settings.
    void Save();
    // Reads the stored choices of avatar cnum; the defaults stay where nothing is stored.
    void Load(int cnum);
    // Prepares the hand-over of the made avatars before the world scene loads.
    void MakeRig_Ready();

    // The list choices of the edited avatar. The second argument belongs to the maker's own work.
    void ChangeClothing(int num, bool keep);
    void ChangeHair(int num, bool keep);
    void ChangeGlasses(int num);
    void ChangeHairAcce(int num);

    // Item locks that a reward video clears: outfits and hair per avatar (0 reads the boy's lists,
    // any other the girl's), glasses and hair accessories shared by both.
    bool GetisLockCloth(int num) const;
    bool GetisLockHair(int num) const;
    bool GetisLockGlasses(int num) const;
    bool GetisLockAcce(int num) const;
    void UnlockCloth(int num);
    void UnlockHair(int num);
    void UnlockGlasses(int num);
    void UnlockAcce(int num);
    // Stores the six lock lists without slot.
    void SaveUnlock();

    // False while the edited avatar wears an outfit that forbids the part (then the refusal sound).
    bool CanChangeHairCloth();
    bool CanChangeGlassesCloth();
    bool CanChangeAcceCloth();

    int CharaNum = 0;
    engine::Ref<engine::GameObject> CanvasPlayMovieUnlock;
    std::array<int, kAvatars> ClothNum{};
    std::array<int, kAvatars> FaceNum{};
    std::array<int, kAvatars> HairNum{};
    std::array<int, kAvatars> GlassesNum{};
    std::array<int, kAvatars> HairAcceNum{};
    std::array<std::string, kAvatars> CharaName{};
    std::array<bool, kAvatars> Built{};
    // The numbers handed on by Save(): clothing and face per avatar.
    std::array<int, kAvatars> SettingClothNum{};
    std::array<int, kAvatars> SettingFaceNum{};
    bool RigReady = false;
    // Per item, 1 while it is locked.
    std::vector<uint8_t> LockClothingBoy;
    std::vector<uint8_t> LockClothingGirl;
    std::vector<uint8_t> LockHairBoy;
    std::vector<uint8_t> LockHairGirl;
    std::vector<uint8_t> LockGlasses;
    std::vector<uint8_t> LockHairAcce;
    // The outfits' model names by outfit number, which decide the parts an outfit allows.
    std::vector<std::string> ClothModelsBoy;
    std::vector<std::string> ClothModelsGirl;

    // The key prefix of avatar cnum's stored choices.
    static std::string KeyPrefix(int cnum);

private:
    bool validAvatar(int cnum, const char* operation) const;
    void build(int cnum);
    void LoadUnlock();
    // The edited avatar's outfit or hair locks to clear; null for an avatar number that has none.
    std::vector<uint8_t>* ClothLocks();
    std::vector<uint8_t>* HairLocks();
    // True unless the edited avatar's outfit model name contains one of `forbidding`.
    bool OutfitAllows(std::initializer_list<const char*> forbidding);

    static inline engine::Ref<CharaMakeManager> instance;
};

}  // namespace game
