/*
 * Registers the component and lists the one field it reflects, `RidingCharacter`.
 */
#include "game/vehicles/SegwayController.h"

namespace game {

KV_REGISTER_COMPONENT(SegwayController);

void SegwayController::Reflect(engine::Reflector<SegwayController>& r) {
    r.field("RidingCharacter", &SegwayController::RidingCharacter);
}

}  // namespace game
