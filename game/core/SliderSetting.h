#pragma once
// Handlers of the three volume sliders of the settings panels: each sets the mixer's decibels and
// the sound service's volume.
#include "engine/core/Component.h"

namespace game {

class SliderSetting : public engine::Component {
    KV_COMPONENT(SliderSetting, engine::Component)
public:
    static void Reflect(engine::Reflector<SliderSetting>& r);

    void OnSlideBGM(float vl);
    void OnSlideSE(float vl);
    void OnSlideVoice(float vl);
};

}  // namespace game
