#pragma once
// The info panel of the HUD: the battle and popularity counters, the kill count of the week with its
// image, the frame-rate object and the processing sign.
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

    // Shows or hides the processing sign; showing it keeps it up for the world manager's 3 s.
    void MessageProcessingShow(bool on);

    engine::Ref<engine::Text> Text_Enemy;
    engine::Ref<engine::Text> Text_Friend;
    engine::Ref<engine::Text> Text_Pop;
    engine::Ref<engine::Text> Text_Lover;
    engine::Ref<engine::Text> Text_Dead;
    engine::Ref<engine::GameObject> ImageDead;
    engine::Ref<engine::GameObject> FPS;
    engine::Ref<engine::GameObject> MessageProcessing;

private:
    static inline engine::Ref<CanvasInfoManager> instance;
};

}  // namespace game
