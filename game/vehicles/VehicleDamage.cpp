/*
 * Repair raises a flag and notes the frame; Update drops the flag once a later frame has come.
 */
#include "game/vehicles/VehicleDamage.h"

#include "engine/core/Time.h"

namespace game {

KV_REGISTER_COMPONENT(VehicleDamage);

void VehicleDamage::Reflect(engine::Reflector<VehicleDamage>& r) {
    r.field("repairing", &VehicleDamage::repairing).method("Repair", &VehicleDamage::Repair);
}

void VehicleDamage::Repair() {
    repairing = true;
    repairFrame_ = engine::Time::frameCount();
}

void VehicleDamage::Update() {
    // The strict comparison keeps the flag up if Update runs after Repair in the same frame.
    if (repairing && engine::Time::frameCount() > repairFrame_) repairing = false;
}

}  // namespace game
