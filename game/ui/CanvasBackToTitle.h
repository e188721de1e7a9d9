#pragma once
// The back-to-title question of the system-setting panel; its yes button returns to the title.
#include "engine/core/Component.h"

namespace game {

class CanvasBackToTitle : public engine::Component {
    KV_COMPONENT(CanvasBackToTitle, engine::Component)
public:
    static void Reflect(engine::Reflector<CanvasBackToTitle>& r);
    static CanvasBackToTitle* Instance() { return instance.get(); }

    // Sets the instance and hides the question until it is asked.
    void Awake() override;

private:
    static inline engine::Ref<CanvasBackToTitle> instance;
};

}  // namespace game
