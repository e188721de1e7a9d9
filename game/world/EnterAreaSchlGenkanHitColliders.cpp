/*
 * Supplies the log line for an entry, with num reflected so that several entrance volumes can be
 * told apart in the log.
 */
#include "game/world/EnterAreaSchlGenkanHitColliders.h"

#include "engine/core/Log.h"

namespace game {

KV_REGISTER_COMPONENT(EnterAreaSchlGenkanHitColliders);

void EnterAreaSchlGenkanHitColliders::Reflect(engine::Reflector<EnterAreaSchlGenkanHitColliders>& r) {
    r.field("num", &EnterAreaSchlGenkanHitColliders::num);
}

void EnterAreaSchlGenkanHitColliders::LogEntry() const {
    engine::LogInfo("学校玄関付近_hit{}", num);
}

}  // namespace game
