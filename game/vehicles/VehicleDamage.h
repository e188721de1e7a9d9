#pragma once
// A car's body damage. Cars keep their shape here (nothing deforms), so a repair has nothing to move
// back: `Repair` raises the repairing flag, which clears in the next frame.
#include <cstdint>

#include "engine/core/Component.h"

namespace game {

class VehicleDamage : public engine::Component {
    KV_COMPONENT(VehicleDamage, engine::Component)
public:
    static void Reflect(engine::Reflector<VehicleDamage>& r);

    void Repair();
    void Update() override;

    bool repairing = false;

private:
    int64_t repairFrame_ = -1;
};

}  // namespace game
