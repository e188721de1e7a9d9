/*
 * Switches a button's mark object on or off, touching it only when its active state differs; an
 * empty PlayMark reference is ignored.
 */
#include "game/ui/ButtonAdsPlay.h"

namespace game {

KV_REGISTER_COMPONENT(ButtonAdsPlay);

void ButtonAdsPlay::Reflect(engine::Reflector<ButtonAdsPlay>& r) {
    r.field("PlayMark", &ButtonAdsPlay::PlayMark).field("Num", &ButtonAdsPlay::Num);
    r.method("SetPlayMark", &ButtonAdsPlay::SetPlayMark);
}

void ButtonAdsPlay::SetPlayMark(bool on) {
    engine::GameObject* mark = PlayMark.get();
    if (mark && mark->activeSelf() != on) mark->SetActive(on);
}

}  // namespace game
