/*
 * Counts a pulse down in frames and then disables its own component. ColorAnimeStart copies the
 * image's colour into fields, raises the flag and enables the component; from then on Update takes
 * one off loop per frame.
 */
#include "game/ui/UIAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace game {

KV_REGISTER_COMPONENT(UIAnimation);

void UIAnimation::Reflect(engine::Reflector<UIAnimation>& r) {
    r.field("ColorAnime", &UIAnimation::ColorAnime)
        .field("rm", &UIAnimation::rm)
        .field("gm", &UIAnimation::gm)
        .field("bm", &UIAnimation::bm)
        .field("am", &UIAnimation::am)
        .field("loop", &UIAnimation::loop);
}

void UIAnimation::ColorAnimeStart(float, float, float, float, float, int32_t) {
    if (const engine::Image* img = GetComponent<engine::Image>()) {
        rm = img->color.r;
        gm = img->color.g;
        bm = img->color.b;
        am = img->color.a;
    }
    ColorAnime = true;
    setEnabled(true);
}

void UIAnimation::Update() {
    if (!ColorAnime) return;
    // With loop at 3 the frames leave 2, 1 and 0, and the third one ends the pulse.
    loop -= 1;
    // A pulse started with no frames left ends at once instead of counting down forever.
    if (loop > 0) return;
    ColorAnime = false;
    setEnabled(false);
}

}  // namespace game
