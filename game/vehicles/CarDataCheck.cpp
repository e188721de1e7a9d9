/*
 * Tests one authored number of a car and, when it is unusable, logs where to find it: car,
 * component, field and object path.
 */
#include "game/vehicles/CarDataCheck.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace game {

bool CarDataCheck::Usable(const engine::Component& part, std::string_view component, std::string_view field,
                          float value) {
    // Negative numbers pass. The finite test is needed for NaN, which also compares as different
    // from 0.
    if (std::isfinite(value) && value != 0) return true;
    const engine::Transform* root = part.transform().root();
    const std::string& car = root ? root->gameObject().name() : part.gameObject().name();
    engine::LogError("car \"{}\": {}.{} is {} (on \"{}\"); it must be a finite number other than 0", car, component,
                     field, value, part.gameObject().path());
    return false;
}

}  // namespace game
