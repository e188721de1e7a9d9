/*
 * Registers the marker component; its reflection is empty, so it exposes no fields.
 */
#include "game/world/WarpObjOnVisible.h"

namespace game {

KV_REGISTER_COMPONENT(WarpObjOnVisible);

void WarpObjOnVisible::Reflect(engine::Reflector<WarpObjOnVisible>&) {}

}  // namespace game
