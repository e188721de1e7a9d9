#pragma once
// The mission banner. It hides itself on game time, so it stays while the game stands still.
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace game {

class CanvasTrophyMessageManager : public engine::Component {
    KV_COMPONENT(CanvasTrophyMessageManager, engine::Component)
public:
    static void Reflect(engine::Reflector<CanvasTrophyMessageManager>& r);
    static CanvasTrophyMessageManager* Instance() { return instance.get(); }

    void Awake() override;

    // Shows the text and calls Hide by name after the seconds of game time.
    void Show(const std::string& text, float seconds);
    void Hide();

    engine::Ref<engine::Text> textMes;

private:
    static inline engine::Ref<CanvasTrophyMessageManager> instance;
};

}  // namespace game
