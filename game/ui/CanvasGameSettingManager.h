#pragma once
// The game-setting panel of play: the body buttons with their highlights, down marks and video-ad
// marks, the car-insult toggle and the scrolled content of the panel.
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

namespace game {

class SystemManager;

class CanvasGameSettingManager : public engine::Component {
    KV_COMPONENT(CanvasGameSettingManager, engine::Component)
public:
    // Unlock entries whose body buttons carry a video-ad mark.
    static constexpr int kChildBody = 2;
    static constexpr int kCatButlerBody = 4;
    static constexpr int kBodyCount = 6;

    static void Reflect(engine::Reflector<CanvasGameSettingManager>& r);
    static CanvasGameSettingManager* Instance() { return instance.get(); }

    // Sets the instance, hides the panel, scrolls it to the top and highlights the selected body.
    void Awake() override;
    // Each time the panel is shown its content goes back to the top 0.1 s of game time later.
    void OnEnable() override;

    // Hides the video marks of unlocked bodies; the car-insult toggle shows the game setting.
    void UnlockRedraw();
    // The down mark of each dead playable body; a dead body's button cannot be tapped.
    void DownMarksRedraw(const SystemManager& world);
    // The body chosen in the menu: its highlight alone is shown.
    void SelectCharacter(int n);
    void SetCarInsult(bool on);
    void ScrollReset();

    // The selected body, kept across panels; the outfit and face numbers the maker publishes.
    static inline int CharaNum = 0;
    static inline std::array<int, kBodyCount> CharaClothNum{};
    static inline std::array<int, kBodyCount> CharaFaceNum{};

    engine::Ref<engine::GameObject> AdsMark_Child;
    engine::Ref<engine::GameObject> AdsMark_Cat;
    engine::Ref<engine::GameObject> AdsMark_Car1;
    engine::Ref<engine::GameObject> AdsMark_Car2;
    std::vector<engine::Ref<engine::GameObject>> MarkDown;
    engine::Ref<engine::Toggle> CarInsultToggle;
    std::vector<engine::Ref<engine::GameObject>> Select;
    engine::Ref<engine::RectTransform> ScrollRect;

private:
    static inline engine::Ref<CanvasGameSettingManager> instance;
};

}  // namespace game
