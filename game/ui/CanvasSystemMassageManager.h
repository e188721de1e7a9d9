#pragma once
// The centred system message (saving, refusals). It hides itself on real time, so also while the game
// stands still.
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace game {

class CanvasSystemMassageManager : public engine::Component {
    KV_COMPONENT(CanvasSystemMassageManager, engine::Component)
public:
    static void Reflect(engine::Reflector<CanvasSystemMassageManager>& r);
    static CanvasSystemMassageManager* Instance() { return instance.get(); }

    void Awake() override;

    // Shows the text and hides the panel again after the seconds of real time.
    void Show(const std::string& text, float seconds);
    void Hide();

    engine::Ref<engine::Text> textMes;

private:
    static inline engine::Ref<CanvasSystemMassageManager> instance;
};

}  // namespace game
