#pragma once
// The mission panel. The panels work completes it; the world manager opens it on the mission button.
#include "engine/core/Component.h"

namespace game {

class CanvasTrophyManager : public engine::Component {
    KV_COMPONENT(CanvasTrophyManager, engine::Component)
public:
    static void Reflect(engine::Reflector<CanvasTrophyManager>& r);
    static CanvasTrophyManager* Instance() { return instance.get(); }

    void Awake() override;

    void Show();

private:
    static inline engine::Ref<CanvasTrophyManager> instance;
};

}  // namespace game
