#pragma once
// The game-setting panel of play: body buttons with their highlights and the video-ad marks of the
// bodies a reward video unlocks. Only the unlock refresh and the body choice are here so far; the
// world manager work completes it.
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Toggle.h"

namespace game {

class CanvasGameSettingManager : public engine::Component {
    KV_COMPONENT(CanvasGameSettingManager, engine::Component)
public:
    // Unlock entries whose body buttons carry a video-ad mark.
    static constexpr int kChildBody = 2;
    static constexpr int kCatButlerBody = 4;

    static void Reflect(engine::Reflector<CanvasGameSettingManager>& r);
    static CanvasGameSettingManager* Instance() { return instance.get(); }

    void Awake() override;

    // Hides the video marks of unlocked bodies; the car-insult toggle shows the game setting.
    void UnlockRedraw();
    // The body chosen in the menu: its highlight alone is shown.
    void SelectCharacter(int n);

    // The selected body, kept across panels.
    static inline int CharaNum = 0;
    // The costume and face number of each playable body, handed over by the character maker.
    static inline std::array<int, 6> CharaClothNum{};
    static inline std::array<int, 6> CharaFaceNum{};

    engine::Ref<engine::GameObject> AdsMark_Child;
    engine::Ref<engine::GameObject> AdsMark_Cat;
    engine::Ref<engine::Toggle> CarInsultToggle;
    std::vector<engine::Ref<engine::GameObject>> Select;

private:
    static inline engine::Ref<CanvasGameSettingManager> instance;
};

}  // namespace game
