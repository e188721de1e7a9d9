/*
 * Registers the component and exposes its BgmID to reflection by name.
 */
#include "game/core/ChangeBgmOnDamage.h"

namespace game {

KV_REGISTER_COMPONENT(ChangeBgmOnDamage);

void ChangeBgmOnDamage::Reflect(engine::Reflector<ChangeBgmOnDamage>& r) {
    r.field("BgmID", &ChangeBgmOnDamage::BgmID);
}

}  // namespace game
