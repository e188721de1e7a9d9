#pragma once
// A volume of the bicycle park: while the player's body is inside, element `num` of the world
// manager's three bicycle-park flags is on. A `num` outside 0..2 is refused when the volume is made.
#include "game/world/AreaFlagTrigger.h"

namespace game {

class EnterAreaSchlTyurinUnVisibleHitColliders : public AreaFlagTrigger {
    KV_COMPONENT(EnterAreaSchlTyurinUnVisibleHitColliders, AreaFlagTrigger)
public:
    static void Reflect(engine::Reflector<EnterAreaSchlTyurinUnVisibleHitColliders>& r);

    void Awake() override;

    int num = 0;

protected:
    bool* Flag() override;

private:
    // The element checked when the volume was made; -1 when `num` was refused.
    int index_ = -1;
};

}  // namespace game
