/*
 * Deactivates its own object once, in Awake, and only when ON and Android are both set.
 */
#include "game/npc/HidebyOS.h"

#include "engine/core/GameObject.h"

namespace game {

KV_REGISTER_COMPONENT(HidebyOS);

void HidebyOS::Reflect(engine::Reflector<HidebyOS>& r) {
    r.field("ON", &HidebyOS::ON).field("Android", &HidebyOS::Android).field("iOS", &HidebyOS::iOS);
}

void HidebyOS::Awake() {
    if (ON && Android) gameObject().SetActive(false);
}

}  // namespace game
