#pragma once
// Redraws the scene's language-dependent images when the language of play changes.
#include <vector>

#include "engine/core/Component.h"
#include "game/core/LocalizeUI.h"

namespace game {

class CanvasUIRedrawManager : public engine::Component {
    KV_COMPONENT(CanvasUIRedrawManager, engine::Component)
public:
    static void Reflect(engine::Reflector<CanvasUIRedrawManager>& r);
    static CanvasUIRedrawManager* Instance() { return instance.get(); }

    void Awake() override;

    // Every entry switches to the current language, in order.
    void RedrawUILocalize();

    std::vector<engine::Ref<game::LocalizeUI>> LocalizeUI;

private:
    static inline engine::Ref<CanvasUIRedrawManager> instance;
};

}  // namespace game
