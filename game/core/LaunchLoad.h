#pragma once
// The loading scene: loads the world behind a progress bar and lets it replace this scene once
// the bar is full.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

class LaunchLoad : public engine::Component {
    KV_COMPONENT(LaunchLoad, engine::Component)
public:
    static void Reflect(engine::Reflector<LaunchLoad>& r);
    void Start() override;

    engine::Routine LoadData();

    std::shared_ptr<engine::AsyncOperation> async;
    engine::Ref<engine::GameObject> loadUI;
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> NowLoadText;
    // Frames counted after the bar filled.
    int z = 0;

    static constexpr const char* kWorldScene = "wkarstvale";

private:
    void setStatus(const char* text);
};

}  // namespace game
