#pragma once
// A weapon pickup that disappears, once seen, when the played body already owns a rocket launcher.
#include "engine/core/Component.h"

namespace game {

class IsRenderedWeaponDelete : public engine::Component {
    KV_COMPONENT(IsRenderedWeaponDelete, engine::Component)
public:
    static void Reflect(engine::Reflector<IsRenderedWeaponDelete>& r);

    void OnBecameVisible() override;
};

}  // namespace game
