#pragma once
// Save and load of the game. Only the per-slot game settings, the slot suffix and the unlocked
// playable characters are here so far; the save work completes it.
#include <array>
#include <string>

#include "engine/core/Component.h"

namespace game {

class SaveGameManager : public engine::Component {
    KV_COMPONENT(SaveGameManager, engine::Component)
public:
    static constexpr size_t kCharaCount = 6;

    static void Reflect(engine::Reflector<SaveGameManager>& r);
    static SaveGameManager* Instance() { return instance.get(); }

    void Awake() override;

    // "_Slot" and the slot number: the suffix of every per-slot key.
    std::string SlotStr() const { return "_Slot" + std::to_string(Slot); }
    // Stores `Unlock_Chara` under "Unlock_Chara" + the slot suffix.
    void SaveUnlockChara();
    // Stores the game (the save work completes it); true shows the saving message.
    void Save(bool message);

    int Slot = 0;
    bool isLowSpec = false;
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
    int SaveCount = 0;  // saves asked for (read by tests and the runner)

private:
    static inline engine::Ref<SaveGameManager> instance;
};

}  // namespace game
