#pragma once
// The four resolution-level buttons of the system-settings panel and the resolution change itself.
#include "engine/ui/Button.h"
#include "game/core/SettingManager.h"

namespace game {

class ResolutionManager : public engine::Component {
    KV_COMPONENT(ResolutionManager, engine::Component)
public:
    static void Reflect(engine::Reflector<ResolutionManager>& r);
    static ResolutionManager* Instance() { return instance.get(); }

    void Awake() override;
    void Start() override;

    // reso is a screen width in pixels: 800, 1024, 1280 or 1920 also set the level; any other width
    // only rescales the screen and the textures.
    void SetResolution(int reso);
    void ButtonRefresh();
    void ButtonAllWhite();
    void HideButtonHigh();

    engine::Ref<engine::Button> bLow;
    engine::Ref<engine::Button> bMiddle;
    engine::Ref<engine::Button> bHigh;
    engine::Ref<engine::Button> bVhigh;
    SettingManager::Resolution cResolution;

private:
    static void Tint(const engine::Ref<engine::Button>& button, const engine::Color& color);
    const engine::Ref<engine::Button>& LevelButton(SettingManager::ResolutionQualityType level) const;
    static inline engine::Ref<ResolutionManager> instance;
};

}  // namespace game
