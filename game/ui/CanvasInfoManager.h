#pragma once
// The info panel of the HUD. The HUD work completes it; the world manager shows the processing notice,
// the kill count and the frame-rate object.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace game {

class CanvasInfoManager : public engine::Component {
    KV_COMPONENT(CanvasInfoManager, engine::Component)
public:
    static void Reflect(engine::Reflector<CanvasInfoManager>& r);
    static CanvasInfoManager* Instance() { return instance.get(); }

    void Awake() override;

    void MessageProcessingShow(bool on);

    engine::Ref<engine::GameObject> MessageProcessing;
    engine::Ref<engine::Text> Text_Dead;
    engine::Ref<engine::GameObject> FPS;

private:
    static inline engine::Ref<CanvasInfoManager> instance;
};

}  // namespace game
