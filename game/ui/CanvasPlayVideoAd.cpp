/*
 * Switches an offer window on and off through one shared instance. The number it carries is set
 * separately, so Show and Hide leave the chosen offer as it was.
 */
#include "game/ui/CanvasPlayVideoAd.h"

#include "engine/core/GameObject.h"

namespace game {

KV_REGISTER_COMPONENT(CanvasPlayVideoAd);

void CanvasPlayVideoAd::Reflect(engine::Reflector<CanvasPlayVideoAd>& r) {
    r.field("num", &CanvasPlayVideoAd::num);
    r.method("SetInt", &CanvasPlayVideoAd::SetInt);
}

void CanvasPlayVideoAd::Awake() {
    instance = engine::Ref<CanvasPlayVideoAd>(this);
    gameObject().SetActive(false);
}

void CanvasPlayVideoAd::Show() {
    gameObject().SetActive(true);
}

void CanvasPlayVideoAd::Hide() {
    gameObject().SetActive(false);
}

}  // namespace game
