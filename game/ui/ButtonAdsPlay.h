#pragma once
// The video-ad mark on a button: shown while the item behind the button is locked.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class ButtonAdsPlay : public engine::Component {
    KV_COMPONENT(ButtonAdsPlay, engine::Component)
public:
    static void Reflect(engine::Reflector<ButtonAdsPlay>& r);

    // Shows or hides the mark when its shown state differs.
    void SetPlayMark(bool on);

    engine::Ref<engine::GameObject> PlayMark;
    int32_t Num = 0;
};

}  // namespace game
