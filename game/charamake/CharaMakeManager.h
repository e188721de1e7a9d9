#pragma once
// The character maker: the two made avatars (0 the boy, 1 the girl) and their stored choices.
// The maker's own work (bodies, part lists, screens) completes this; what stands here is what the
// start-up chain needs: which avatar is edited, storing and reloading the choices, and the hand-over
// before the world loads.
#include <array>
#include <string>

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

    int CharaNum = 0;
    engine::Ref<engine::GameObject> CanvasPlayMovieUnlock;
    std::array<int, kAvatars> ClothNum{};
    std::array<int, kAvatars> FaceNum{};
    std::array<int, kAvatars> HairNum{};
    std::array<std::string, kAvatars> CharaName{};
    std::array<bool, kAvatars> Built{};
    // The numbers handed on by Save(): clothing and face per avatar.
    std::array<int, kAvatars> SettingClothNum{};
    std::array<int, kAvatars> SettingFaceNum{};
    bool RigReady = false;

    // The key prefix of avatar cnum's stored choices.
    static std::string KeyPrefix(int cnum);

private:
    bool validAvatar(int cnum, const char* operation) const;
    void build(int cnum);

    static inline engine::Ref<CharaMakeManager> instance;
};

}  // namespace game
