#pragma once
// The system message panel. The messages work completes it; the world manager hides it.
#include "engine/core/Component.h"

namespace game {

class CanvasSystemMassageManager : public engine::Component {
    KV_COMPONENT(CanvasSystemMassageManager, engine::Component)
public:
    static void Reflect(engine::Reflector<CanvasSystemMassageManager>& r);
    static CanvasSystemMassageManager* Instance() { return instance.get(); }

    void Awake() override;

    void Hide();

private:
    static inline engine::Ref<CanvasSystemMassageManager> instance;
};

}  // namespace game
