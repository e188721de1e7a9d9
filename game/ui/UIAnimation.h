#pragma once
// A short colour pulse on an interface image: it runs for a set number of frames, then switches
// itself off.
#include <cstdint>

#include "engine/core/Component.h"

namespace game {

class UIAnimation : public engine::Component {
    KV_COMPONENT(UIAnimation, engine::Component)
public:
    static void Reflect(engine::Reflector<UIAnimation>& r);

    void Update() override;

    // Notes the image's colour, starts the pulse and enables the component. The target colour,
    // speed and length given are not used: the pulse runs for the authored `loop` frames.
    void ColorAnimeStart(float red, float green, float blue, float alpha, float speed, int32_t frames);

    bool ColorAnime = false;
    float rm = 0, gm = 0, bm = 0, am = 0;
    int32_t loop = 0;
};

}  // namespace game
