#pragma once
// The scene-change fader: covers the screen, changes the scene, uncovers it again. One object, kept
// across scene loads; menu-driven scene changes go through it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class FadeManager : public engine::Component {
    KV_COMPONENT(FadeManager, engine::Component)
public:
    static void Reflect(engine::Reflector<FadeManager>& r);

    // The one fader; null (after an error line) when there is none.
    static FadeManager* Instance();

    // A copy that is not the instance destroys its object; the instance is kept across loads.
    void Awake() override;

    // Starts a change to `scene` unless one to that scene already runs.
    void LoadScene(const std::string& scene, float interval);

    // The colour the cover is drawn in while fading.
    engine::Color coverColor() const { return {fadeColor.r, fadeColor.g, fadeColor.b, fadeAlpha}; }

    float fadeAlpha = 0;
    bool isFading = false;
    engine::Color fadeColor{0, 0, 0, 1};
    std::string NowScene;

private:
    engine::Routine TransScene(std::string scene, float interval);

    static inline engine::Ref<FadeManager> instance;
};

}  // namespace game
