#pragma once
// The frame-rate measure on the world manager's object: every half second the rate of the frames
// counted (one decimal) goes to SystemManager::NowFPS, on which the NPCs' distance penalty rests, and,
// while ON, to the info panel's frame-rate text. It keeps its object across scene loads.
#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace game {

class FrameRateCounter : public engine::Component {
    KV_COMPONENT(FrameRateCounter, engine::Component)
public:
    static constexpr float kInterval = 0.5f;

    static void Reflect(engine::Reflector<FrameRateCounter>& r);

    void Awake() override;
    void Update() override;
    // One measuring step with the frame's time (the per-frame work; tests call it directly).
    void Step(float dt);

    int frameCount = 0;
    float elapsedTime = 0;
    double frameRate = 0;
    bool ON = true;
    engine::Ref<engine::Text> m_text;
};

}  // namespace game
