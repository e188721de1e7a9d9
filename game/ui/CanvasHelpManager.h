#pragma once
// The help panel. The panels work completes it; the world manager opens it on the help button.
#include "engine/core/Component.h"

namespace game {

class CanvasHelpManager : public engine::Component {
    KV_COMPONENT(CanvasHelpManager, engine::Component)
public:
    static void Reflect(engine::Reflector<CanvasHelpManager>& r);
    static CanvasHelpManager* Instance() { return instance.get(); }

    void Awake() override;

    void Show();

private:
    static inline engine::Ref<CanvasHelpManager> instance;
};

}  // namespace game
