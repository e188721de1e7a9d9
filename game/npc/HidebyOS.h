#pragma once
// Removes an object on the platforms it is not meant for. The game runs on Android, so the Android
// flag alone decides; the iOS flag is kept for the authors.
#include "engine/core/Component.h"

namespace game {

class HidebyOS : public engine::Component {
    KV_COMPONENT(HidebyOS, engine::Component)
public:
    static void Reflect(engine::Reflector<HidebyOS>& r);

    bool ON = true;
    bool Android = false;
    bool iOS = false;

    void Awake() override;
};

}  // namespace game
